// The Qt file dialogs as the saves use them: where the proposed name puts the file.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <string>

#include "platform/QtFileDialogs.h"

using namespace rxm;

namespace {

// Presses Enter in the dialog as it opens (taking the proposed name); a refusal box that follows is
// recorded, closed, and the dialog cancelled.
struct EnterThenCancel {
  QString refusal;
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!fd) return;
      QTimer::singleShot(0, [this, fd] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          refusal = box->text();
          box->accept();
          QTimer::singleShot(0, fd, &QDialog::reject);
        }
      });
      QMetaObject::invokeMethod(fd, "accept");
    });
  }
};

}  // namespace

class TestFileDialogs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void proposedFolderIsWhereTheFileGoes() {
    QTemporaryDir docs;
    const QString proposal = docs.filePath(QStringLiteral("draft.rxm"));
    EnterThenCancel writer;
    writer.Arm();
    const std::optional<std::string> chosen = RunQtFileDialog(nullptr, FileDialog::Save, proposal.toStdString());
    QVERIFY(chosen);
    QCOMPARE(QString::fromStdString(*chosen), proposal);
  }

  // The document's folder was deleted after it was opened: the save must not land in the working folder.
  void deletedFolderIsNotReplacedByTheWorkingFolder() {
    QTemporaryDir work;
    QTemporaryDir docs;
    const QString folder = docs.filePath(QStringLiteral("book"));
    QVERIFY(QDir().mkdir(folder));
    const QString proposal = folder + QStringLiteral("/draft.rxm");
    QVERIFY(QDir(folder).removeRecursively());
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    EnterThenCancel writer;
    writer.Arm();
    const std::optional<std::string> chosen = RunQtFileDialog(nullptr, FileDialog::Save, proposal.toStdString());
    QDir::setCurrent(cwd);
    if (chosen) QCOMPARE(QString::fromStdString(*chosen), proposal);
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("draft.rxm"))));
    // Refused, naming the folder that has gone; the writer may then choose another place.
    QVERIFY2(chosen || writer.refusal.startsWith(folder + u'\n'), qPrintable(writer.refusal));
  }
};

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
