#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "MainWindowFixture.h"
#include "app/RecoveryCopies.h"
#include "app/forms/RecoveryTimer.h"
#include "files/RecoveryDocument.h"

using namespace rxm;

// The copy timer in the message loop of a real main window: text committed by the input method reaches a copy
// within five seconds, and nothing is written while a dialog holds the loop.
class TestRecoveryTimer : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  void Build() {
    NewEditor();
    ed_->env.stateDir = state_.path().toStdString();
    writer_ = StartRecovery(*ed_);
    QVERIFY(NewWindow());
    timer_ = std::make_unique<RecoveryTimer>(*ed_);
  }
  void Commit(const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(main_->Page(), &e);
  }
  bool CopyExists() const { return QFile::exists(QString::fromStdString(writer_->CopyPath())); }
  // The copy holds what the editor holds.
  bool CopyIsCurrent() const {
    const std::optional<RecoveryCopy> copy = ReadRecoveryCopy(writer_->CopyPath());
    return copy && copy->snapshot.document == TakeRecoverySnapshot(*ed_).document;
  }

  QTemporaryDir state_;
  std::unique_ptr<RecoveryWriter> writer_;
  std::unique_ptr<RecoveryTimer> timer_;

 private Q_SLOTS:
  void cleanup() {
    timer_.reset();
    if (ed_) EndRecovery(*ed_);
    writer_.reset();
    CloseWindow();
  }

  void typedTextReachesACopyWithinFiveSeconds() {
    Build();
    QTest::qWait(1500);
    QVERIFY2(!CopyExists(), "no copy without a change");
    Commit(QStringLiteral("原稿"));
    QCOMPARE(ed_->state.lastPos, 1);
    QTRY_VERIFY_WITH_TIMEOUT(CopyIsCurrent(), 5000);
    Commit(QStringLiteral("用紙"));
    QTRY_VERIFY_WITH_TIMEOUT(CopyIsCurrent(), 5000);
  }

  void nothingIsWrittenWhileADialogIsOpen() {
    Build();
    Commit(QStringLiteral("原稿"));
    QDialog dialog(main_.get());
    bool writtenMeanwhile = true;
    QTimer::singleShot(2500, &dialog, [&] {
      writtenMeanwhile = CopyExists();
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(!writtenMeanwhile);
    QTRY_VERIFY_WITH_TIMEOUT(CopyIsCurrent(), 5000);
  }
};

QTEST_MAIN(TestRecoveryTimer)
#include "test_recovery_timer.moc"
