/*
 * Drives the go-to and delete bookmark dialogs through a real main window and checks what they
 * list, where the caret goes and which bookmarks are left. Each test builds a document with Build,
 * hands OnModal a callback that acts inside the dialog, and only then runs the command that opens
 * it. The callback has to close the dialog so that the command can return, after which the state
 * left behind is checked. Editor and window are shared through the fixture and torn down after
 * each test.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <string>

#include "MainWindowFixture.h"
#include "editor/Bookmarks.h"
#include "editor/forms/Delshior.h"
#include "editor/forms/Goshior.h"
#include "files/Document.h"
#include "platform/QtSurface.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"

using namespace rxm;
using rxm::test::OnModal;

namespace {

// The texts in row order, so one comparison checks the number of entries, their order and their
// numbering together.
QStringList Entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

class TestBookmarkDialogs : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // 900 あ over three pages with bookmarks on cells 5, 445 and 899.
  void Build(bool bookmarks = true) {
    // The editor has to exist before the text and bookmarks are put into it, and the window is
    // made over the finished document. The pages hold 20 lines of 20 cells, so 900 cells fill two
    // pages of 400 and 100 cells of a third.
    NewEditor();
    std::string text;
    for (int i = 0; i < 900; ++i) text += "\x82\xA0";
    test::SetText(*ed_, text);
    if (bookmarks) {
      // lastBookmark is the index of the last used slot, not a count, so it is raised before the
      // store: three bookmarks fill slots 0 to 2.
      for (const TextPos p : {5, 445, 899}) ed_->bookmarks.slots[++ed_->bookmarks.lastBookmark] = p;
    }
    QVERIFY(NewWindow());
    RepaintPage(*ed_, true);
  }

  // The colour just inside the caret's ruled box, beside its character, as the page paints it now.
  QColor CaretBoxColor() {
    const QImage image = main_->Page()->grab().toImage();
    return image.pixelColor(ToQRect(RuledBox(*ed_, ed_->state.caretLine, ed_->state.caretCell)).topLeft() +
                            QPoint(1, 1));
  }

  // A pixel near the page's corner, clear of the text, stands for the plain paper colour.
  QColor Background() {
    const QImage image = main_->Page()->grab().toImage();
    return image.pixelColor(2, 2);
  }

 private Q_SLOTS:
  // Qt Test calls this after each test function, also after one that failed, so the next Build
  // starts without a window.
  void cleanup() { CloseWindow(); }

  void goToDialogListsAndGoes() {
    Build();
    const QColor background = Background();
    // A failing QVERIFY inside the callback returns from the callback only. The flag, set once the
    // cast has succeeded, lets the test itself notice that the expected dialog never came.
    bool seen = false;
    OnModal([&](QDialog* d) {
      auto* dialog = qobject_cast<TGotoShioriDLG*>(d);
      QVERIFY(dialog);
      seen = true;
      QCOMPARE(dialog->windowTitle(), QStringLiteral("RXM for Windows"));
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("GoLbl"))->text(), QStringLiteral("《 栞へ移動 》"));
      QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("GoBtn"))->text(), QStringLiteral("移動(&G)"));
      auto* close = dialog->findChild<QPushButton*>(QStringLiteral("CloseBtn"));
      QCOMPARE(close->text(), QStringLiteral("終了(&X)"));
      QVERIFY(close->isDefault());
      QCOMPARE(dialog->size(), QSize(312, 213));
      QListWidget* list = dialog->findChild<QListWidget*>(QStringLiteral("GoLstBox"));
      const QString sixteen = QString(16, QChar(u'あ'));
      // An entry is its two-digit number and up to sixteen characters from the bookmark on. Cell
      // 899 is the last of the text, so the third entry has a single character.
      QCOMPARE(Entries(list), (QStringList{"01:" + sixteen, "02:" + sixteen, "03:あ"}));
      QCOMPARE(list->currentRow(), 0);
      QCOMPARE(dialog->focusWidget(), dialog->findChild<QPushButton*>(QStringLiteral("GoBtn")));

      list->setCurrentRow(1);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("GoBtn")), Qt::LeftButton);
      QCOMPARE(ed_->page.currentPage, 2);
      QCOMPARE(ed_->state.caretLine, 2);
      QCOMPARE(ed_->state.caretCell, 5);
      const QColor inverted = CaretBoxColor();
      // While the dialog is open the box at the caret is shown inverted, so each channel is 255
      // less the background's.
      QCOMPARE(inverted, QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()));

      // A double click on an entry goes too; the box follows the caret.
      const QRect third = list->visualItemRect(list->item(2));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
      QCOMPARE(ed_->page.currentPage, 3);
      QCOMPARE(ed_->state.caretLine, 4);
      QCOMPARE(ed_->state.caretCell, 19);
      QCOMPARE(CaretBoxColor(), inverted);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    main_->Run(Command::GoToBookmark);
    QVERIFY(seen);
    QCOMPARE(CaretBoxColor(), background);  // closing repainted the page plainly
    QCOMPARE(ed_->state.caretCell, 19);     // the caret stays on the last bookmark gone to
  }

  void deleteDialogSelectsTheEntryBefore() {
    Build();
    OnModal([&](QDialog* d) {
      auto* dialog = qobject_cast<TDeleteShioriDLG*>(d);
      QVERIFY(dialog);
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("DelLbl"))->text(), QStringLiteral("《 栞を削除 》"));
      QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("DelBtn"))->text(), QStringLiteral("削除(&D)"));
      QListWidget* list = dialog->findChild<QListWidget*>(QStringLiteral("DelLstBox"));
      auto* del = dialog->findChild<QPushButton*>(QStringLiteral("DelBtn"));

      // The first entry: none is selected afterwards, the caret stands where it was.
      QTest::mouseClick(del, Qt::LeftButton);
      QCOMPARE(ed_->bookmarks.Count(), 2);
      // The later bookmarks move down a slot, and the list is numbered afresh from 01.
      QCOMPARE(ed_->bookmarks.slots[0], 445);
      QCOMPARE(list->count(), 2);
      QVERIFY(list->selectedItems().isEmpty());
      QCOMPARE(ed_->page.currentPage, 1);
      QCOMPARE(ed_->state.caretCell, 5);
      QVERIFY(list->item(0)->text().startsWith(QStringLiteral("01:")));

      // Nothing selected: the button does nothing.
      QTest::mouseClick(del, Qt::LeftButton);
      QCOMPARE(ed_->bookmarks.Count(), 2);

      // The last entry, by a double click: the new last entry is selected.
      const QRect last = list->visualItemRect(list->item(1));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, last.center());
      QCOMPARE(ed_->bookmarks.Count(), 1);
      QCOMPARE(list->count(), 1);
      QCOMPARE(list->currentRow(), 0);
      QVERIFY(list->item(0)->isSelected());
      // Selecting the remaining entry does not go to it: bookmark 445 is on page 2, yet page 3
      // stays.
      QCOMPARE(ed_->page.currentPage, 3);  // where 899 was
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CloseBtn")), Qt::LeftButton);
    });
    main_->Run(Command::DeleteBookmark);
    QCOMPARE(ed_->bookmarks.Count(), 1);
    QCOMPARE(ed_->bookmarks.slots[0], 445);
  }

  // Enter presses the focused button: 移動 and 削除 act and the dialog stays; on 終了 it closes.
  void enterPressesTheFocusedButton() {
    Build();
    struct Case {
      Command command;
      const char* action;
      int bookmarksAfter;  // after Enter on the action button
    };
    // The order matters, as both cases share one document: going leaves all three bookmarks, then
    // deleting takes one and leaves two.
    for (const Case c : {Case{Command::GoToBookmark, "GoBtn", 3}, Case{Command::DeleteBookmark, "DelBtn", 2}}) {
      bool closedByEnter = false;
      OnModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        auto* action = dialog->findChild<QPushButton*>(QString::fromLatin1(c.action));
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("CloseBtn"));
        QCOMPARE(dialog->focusWidget(), action);
        QTest::keyClick(action, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(ed_->bookmarks.Count(), c.bookmarksAfter);
        QCOMPARE(ed_->state.caretCell, 5);  // on the first bookmark, or where it was
        // Enter acts on the button with the focus, so the focus is moved to the close button
        // first.
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
        closedByEnter = !dialog->isVisible();
      });
      main_->Run(c.command);
      QVERIFY(closedByEnter);
    }
  }

  void noBookmarkNoDialog() {
    Build(false);
    // Starts as true, so the wait below ends only when a callback has run and was given no dialog.
    bool opened = true;
    OnModal([&](QDialog* d) { opened = d != nullptr; });
    main_->Run(Command::GoToBookmark);
    main_->Run(Command::DeleteBookmark);
    QTRY_VERIFY(!opened);
    QVERIFY(!main_->findChild<TGotoShioriDLG*>());
  }

  // The two dialogs share a base but each command keeps and opens its own, made once.
  void eachCommandKeepsItsOwnDialog() {
    Build();
    const struct {
      Command command;
      const char* className;
    } runs[] = {
        {Command::GoToBookmark, "rxm::TGotoShioriDLG"},
        {Command::DeleteBookmark, "rxm::TDeleteShioriDLG"},
        {Command::GoToBookmark, "rxm::TGotoShioriDLG"},
        {Command::DeleteBookmark, "rxm::TDeleteShioriDLG"},
    };
    // Distinct dialogs by address: four runs that open two dialogs alternately must leave two
    // entries.
    QList<QDialog*> opened;
    for (const auto& run : runs) {
      const char* shown = nullptr;
      OnModal([&](QDialog* d) {
        QVERIFY(d);
        shown = d->metaObject()->className();
        if (!opened.contains(d)) opened << d;
        d->reject();
      });
      main_->Run(run.command);
      QCOMPARE(shown, run.className);
    }
    QCOMPARE(opened.size(), 2);
    // Both are direct children of the main window, so a dialog made anew on a later run would
    // raise this count.
    QCOMPARE(main_->findChildren<TShioriDLG*>(Qt::FindDirectChildrenOnly).size(), 2);
  }

  void placedBesideTheMainWindowUntilADocumentIsOpened() {
    Build();
    main_->move(10, 60);  // room for the dialog on its right
    main_->show();        // its frame is known from then on
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QPoint first, moved;
    OnModal([&](QDialog* d) {
      first = d->pos();
      d->move(40, 30);
      d->reject();
    });
    main_->Run(Command::GoToBookmark);
    const QRect m = main_->frameGeometry();
    // Worked out from the window's frame as it stands, with 312 as the dialog's width, the same as
    // goToDialogListsAndGoes checks.
    const DialogPlace expected =
        ShioriDialogPlace(m.left(), m.top(), m.width(), 312, main_->screen()->geometry().width());
    QCOMPARE(first, QPoint(expected.left, expected.top));

    OnModal([&](QDialog* d) {
      moved = d->pos();
      d->reject();
    });
    main_->Run(Command::GoToBookmark);
    QCOMPARE(moved, QPoint(40, 30));  // where the writer left it

    // Opening a document puts it at its first place again.
    const std::string cells = "\x82\xA0\x82\xA0";
    ReplaceDocument(*ed_, "/tmp/x.rxm", reinterpret_cast<const std::uint8_t*>(cells.data()), 4);
    QVERIFY(!ed_->dialogMemory.gotoShioriPlaced);
    QVERIFY(!ed_->dialogMemory.deleteShioriPlaced);
    // The command opens no dialog without a bookmark, so the new two-cell document gets one on its
    // second cell.
    ed_->bookmarks.slots[0] = 1;
    ed_->bookmarks.lastBookmark = 0;
    OnModal([&](QDialog* d) {
      moved = d->pos();
      d->reject();
    });
    main_->Run(Command::GoToBookmark);
    QCOMPARE(moved, first);
  }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestBookmarkDialogs)
#include "test_bookmark_dialogs.moc"
