// Files dropped on the main window: documents and text files open as their menu commands would, after the
// unsaved-changes question; anything else is refused with a message and changes nothing.
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fstream>
#include <string>

#include "MainWindowFixture.h"
#include "files/Document.h"
#include "settings/SettingsCodec.h"

using namespace rxm;

namespace {

// Sends made-up drag and drop events to a real main window and judges what the editor then holds.
// Each test starts from the two cells いう, where lastPos is 1; an opened file leaves the single
// cell あ, where it is 0. Write and WriteDocument make the files in one temporary folder, Drop
// delivers them and runs the queued open, and the boxes the shell has recorded tell what was asked
// or refused.
constexpr char kA[] = "\x82\xa0";  // あ, one cell
constexpr char kNotOpened[] = "このファイルは開けません。";

}  // namespace

class TestDropFiles : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  QString Write(const char* name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    // The stream is a temporary, so the file is flushed and closed at this semicolon, before the
    // path is dropped.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
  }
  // A document of this program holding あ, under the name given.
  QString WriteDocument(const char* name) {
    // The record takes the magic and the settings before the header is built from the editor.
    PutSettingsMagic(ed_->record);
    EncodeSettings(ed_->settings, ed_->record);
    const auto header = EncodeHeader(*ed_);
    return Write(name, std::string(header.begin(), header.end()) + kA);
  }

  // Drags urls over the page and drops them there; true when the window took the drag. The open runs once
  // the drop is answered.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = main_->Page()->geometry().center();
    // Both actions are offered, so the window itself has to settle on the copy.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main_.get(), &enter);
    if (!enter.isAccepted()) return false;
    if (enter.dropAction() != Qt::CopyAction) qWarning("a drop that may move the file away");
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main_.get(), &drop);
    // Runs the queued open before data goes out of scope and before the caller looks at the
    // editor.
    QCoreApplication::processEvents();
    // True for a refused file too: it tells that the drop was taken as a copy, not that anything
    // opened.
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
  }
  bool Drop(const QString& path) { return Drop({QUrl::fromLocalFile(path)}); }

  bool ShowsAOnly() const { return ed_->state.lastPos == 0 && ed_->text.bytes[0] == 0x82 && ed_->text.bytes[1] == 0xa0; }

 private Q_SLOTS:
  void init() {
    NewEditor();
    test::SetText(*ed_, "\x82\xa2\x82\xa4");  // いう
    QVERIFY(NewWindow());
  }
  void cleanup() { CloseWindow(); }

  void documentOpensByNameOrMagic_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("named .rxm") << "原稿.rxm";
    // With no ending on the name, only the bytes at the start of the file can mark it as a
    // document.
    QTest::newRow("magic alone") << "draft";
  }
  void documentOpensByNameOrMagic() {
    QFETCH(QString, name);
    QVERIFY(Drop(WriteDocument(name.toUtf8().constData())));
    QVERIFY(ShowsAOnly());
    QCOMPARE(QString::fromStdString(ed_->document.name), name);
    QCOMPARE(main_->windowTitle(), name);
    QVERIFY(shell_->boxes.empty());
  }

  void textFileOpensAsText() {
    QVERIFY(Drop(Write("notes.txt", kA)));
    QVERIFY(ShowsAOnly());
    QVERIFY(shell_->boxes.empty());
    QVERIFY(shell_->dialogs.empty());  // no file dialog: the file is the one dropped
  }

  // A name ending in .rxm is a document even when it is none: the open's own message tells so.
  void damagedDocumentIsToldAndKept() {
    QVERIFY(Drop(Write("broken.rxm", "ID-RXM9 and not a document")));
    QCOMPARE(shell_->boxes.size(), std::size_t{1});
    QVERIFY(shell_->boxes[0].text.find("RXMフォーマットのファイルではありません") == 0);
    // Both cells of the old text are still there.
    QCOMPARE(ed_->state.lastPos, 1);
  }

  void unsavedChangesAreAskedFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("not saved, opened") << static_cast<int>(BoxAnswer::No) << true;
    QTest::newRow("cancelled") << static_cast<int>(BoxAnswer::Cancel) << false;
  }
  void unsavedChangesAreAskedFirst() {
    QFETCH(int, answer);
    QFETCH(bool, opens);
    for (const QString& path : {WriteDocument("a.rxm"), Write("b.txt", kA)}) {
      shell_->boxes.clear();
      // Put back for each file: after the No answer the first file has replaced the text, and
      // ShowsAOnly would pass for the second without its opening.
      test::SetText(*ed_, "\x82\xa2\x82\xa4");
      ed_->state.documentSaved = false;
      shell_->answers = {static_cast<BoxAnswer>(answer)};
      QVERIFY(Drop(path));
      QCOMPARE(shell_->boxes.size(), std::size_t{1});
      QCOMPARE(shell_->boxes[0].style, BoxStyle::WarningYesNoCancel);
      QCOMPARE(ShowsAOnly(), opens);
    }
  }

  // Qt Test calls this before init, so the rows use Write, which needs only dir_; WriteDocument
  // would need the editor.
  void othersAreRefusedWithAMessage_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("message");
    // The length is given because the bytes hold zeros: 8 + 4 + 4 = 16, where a plain C string
    // would end after 8.
    const QString png = Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    QTest::newRow("image") << QList<QUrl>{QUrl::fromLocalFile(png)} << kNotOpened;
    QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(dir_.path())} << kNotOpened;
    QTest::newRow("missing file") << QList<QUrl>{QUrl::fromLocalFile(dir_.filePath(QStringLiteral("gone.txt")))}
                                  << kNotOpened;
    QTest::newRow("remote") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.rxm"))} << kNotOpened;
    // The count is what refuses these, so the message differs from the other rows.
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(Write("c.rxm", "ID-RXM8")),
                                              QUrl::fromLocalFile(Write("d.txt", kA))}
                               << "ファイルは一つずつドロップしてください。";
  }
  void othersAreRefusedWithAMessage() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, message);
    ed_->state.documentSaved = false;  // refused before any question
    QVERIFY(Drop(urls));
    // A question about the unsaved changes would make this two.
    QCOMPARE(shell_->boxes.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(shell_->boxes[0].text).startsWith(message), shell_->boxes[0].text.c_str());
    QCOMPARE(ed_->state.lastPos, 1);
    QVERIFY(!ed_->state.documentSaved);
  }

  void noFilesNoDrop() {
    QMimeData data;
    data.setText(QStringLiteral("plain words"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main_.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }

  void nothingTakenWhileAMessageIsOpen() {
    ed_->process.messageBoxOpen = true;
    QVERIFY(!Drop(WriteDocument("e.rxm")));
    ed_->process.messageBoxOpen = false;
    QCOMPARE(ed_->state.lastPos, 1);
  }
};

QTEST_MAIN(TestDropFiles)
#include "test_drop_files.moc"
