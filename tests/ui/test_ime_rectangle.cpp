// The rectangle the input method is given, as Qt hands it on: QInputMethod's cursor rectangle, in the
// window's coordinates, is what Qt's Wayland text input sends the compositor (with the decoration's margins)
// and what the X11 input-method plugins map to the screen. It must be the placement's own rectangle.
#include <QApplication>
#include <QInputMethod>
#include <QtTest>

#include "MainWindowFixture.h"

using namespace rxm;

class TestImeRectangle : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  void inputMethodGetsThePlacementsRectangle() {
    NewEditor();
    test::SetText(*ed_, "\x82\xa0\x82\xa2\r\n\x82\xa4");
    ed_->work.imeRequest = std::make_unique<std::uint8_t[]>(kImeRequestSize);  // as the start makes it
    QVERIFY(NewWindow());
    main_->show();
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    main_->FocusPage();
    QVERIFY(QTest::qWaitFor([&] { return main_->Page()->hasFocus(); }));
    QVERIFY(main_->Display().Ime().OpenIme());  // the page answers the input method while it is open
    const struct {
      std::int16_t line, cell;
    } carets[] = {{0, 0}, {4, 6}, {19, 19}};
    for (const auto& c : carets) {
      ed_->state.caretLine = c.line;
      ed_->state.caretCell = c.cell;
      main_->Display().Ime().PlaceImeWindow();
      const QRect placed = main_->Display().Ime().Query(Qt::ImCursorRectangle).toRect();
      QVERIFY(placed.isValid() && !placed.isEmpty());
      const QRect inWindow = placed.translated(main_->Page()->mapTo(main_.get(), QPoint(0, 0)));
      QCOMPARE(QGuiApplication::inputMethod()->cursorRectangle().toRect(), inWindow);
    }
  }
};

QTEST_MAIN(TestImeRectangle)
#include "test_ime_rectangle.moc"
