#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <string>

#include "MainWindowFixture.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

using namespace rxm;

// Turning pages by the scroll bar's thumb and by the mouse wheel.
class TestPageNavigation : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // 80 pages of あ, shown on page 1.
  void Build() {
    NewEditor();
    std::string text;
    for (int i = 0; i < 400 * 80; ++i) text += "\x82\xA0";
    test::SetText(*ed_, text);
    QVERIFY(NewWindow());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    RepaintPage(*ed_, true);
  }

  QScrollBar* Bar() { return main_->Page()->ScrollBar(); }

  // A wheel turn of delta (120 a notch; negative is towards the writer, down) over widget.
  static void Wheel(QWidget* widget, int delta) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  // The drop lands on the page shown while the thumb was held, and the held thumb stays where it was put.
  void droppingTheThumbKeepsThePageShownWhileDragging() {
    Build();
    QScrollBar* bar = Bar();
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    const std::int32_t shown = ed_->page.currentPage;
    QVERIFY(shown > 30 && shown < 50);
    QCOMPARE(bar->sliderPosition(), 50);
    bar->setSliderDown(false);
    QCOMPARE(ed_->page.currentPage, shown);
    // Once let go, the thumb shows the page as the painters place it.
    QCOMPARE(bar->value(), ScrollPosOfPage(*ed_));
  }

  // One notch a page: down is the next page, up the previous one, over the page and over the bar alike;
  // fine-grained wheels turn a page per notch they add up to.
  void aWheelNotchTurnsOnePage() {
    Build();
    struct Step {
      const char* name;
      bool overBar;
      int delta;
      int page;  // after the step
    };
    const Step steps[] = {
        {"down over the page", false, -120, 2},  {"down again", false, -120, 3},
        {"up over the page", false, 120, 2},     {"down over the bar", true, -120, 3},
        {"up over the bar", true, 120, 2},       {"a third of a notch", false, -40, 2},
        {"two thirds", false, -40, 2},           {"the whole notch", false, -40, 3},
        {"two notches at once", false, -240, 5},
    };
    for (const Step& s : steps) {
      Wheel(s.overBar ? static_cast<QWidget*>(Bar()) : main_->Page(), s.delta);
      QVERIFY2(ed_->page.currentPage == s.page, s.name);
    }
    QCOMPARE(ed_->state.caretLine, 0);
    QCOMPARE(ed_->state.caretCell, 0);
  }
};

QTEST_MAIN(TestPageNavigation)
#include "test_page_navigation.moc"
