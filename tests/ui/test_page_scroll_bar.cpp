#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "render/PagePainter.h"

using namespace rxm;

namespace {

// The window's page view, with each page of continuous paging taking its time as a real paint would.
class SlowPageView : public PageView {
 public:
  PageView* window = nullptr;            // the main window's display, which does everything else
  int fastPaints = 0;                    // pages drawn by the text-only painter
  std::function<void(int)> onFastPaint;  // told the count after each
  void PaintPageNow(PaintKind kind) override {
    if (kind != PaintKind::TextOnly) return;
    // Long enough that the bar's own repeat (500 ms, then every 50 ms) would fire inside the loop.
    QThread::msleep(150);
    ++fastPaints;
    if (onFastPaint) onFastPaint(fastPaints);
  }
  void InvalidatePage(const PixelRect& r, bool erase) override { window->InvalidatePage(r, erase); }
  void InvalidateWholePage(bool erase) override { window->InvalidateWholePage(erase); }
  void SetPageScrollPos(std::int32_t pos) override { window->SetPageScrollPos(pos); }
  void RecreateCaret() override { window->RecreateCaret(); }
  void MoveEditCaret() override { window->MoveEditCaret(); }
  void PlaceImeWindow() override { window->PlaceImeWindow(); }
  void BuildGlyphCaches() override { window->BuildGlyphCaches(); }
  void WarmFontCache() override { window->WarmFontCache(); }
};

}  // namespace

class TestPageScrollBar : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // 30 pages of あ, shown on page 1.
  void Build() {
    NewEditor();
    std::string text;
    for (int i = 0; i < 400 * 30; ++i) text += "\x82\xA0";
    test::SetText(*ed_, text);
    QVERIFY(NewWindow());
    view_ = SlowPageView{};
    view_.window = &main_->Display();
    ed_->AttachWindow(&view_, main_.get());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    RepaintPage(*ed_, true);
  }

  QWindow* Window() { return main_->windowHandle(); }

  SlowPageView view_;

  // A point of the trough left of the thumb (the thumb stands at the right end on page 1), in the window.
  QPoint LeftTrough() {
    QScrollBar* bar = main_->Page()->ScrollBar();
    return bar->mapTo(main_.get(), QPoint(bar->width() / 4, bar->height() / 2));
  }

 private Q_SLOTS:
  void cleanup() {
    if (main_ && Window()) QTest::mouseRelease(Window(), Qt::LeftButton, {}, LeftTrough());
    CloseWindow();
  }

  void aReleaseBetweenTwoPagesStopsThePaging() {
    Build();
    // The button goes up while the fifth page is drawn, outside the loop's look at the events.
    view_.onFastPaint = [this](int n) {
      if (n == 5) QTest::mouseRelease(Window(), Qt::LeftButton, {}, LeftTrough());
    };
    int reports = 0;
    connect(main_->Page()->ScrollBar(), &QAbstractSlider::actionTriggered, this, [&] { ++reports; });
    QTest::mousePress(Window(), Qt::LeftButton, {}, LeftTrough());
    QCOMPARE(ed_->page.currentPage, 6);
    QCOMPARE(view_.fastPaints, 5);
    QCOMPARE(ed_->state.caretLine, 0);
    QCOMPARE(ed_->state.caretCell, 0);
    // The bar's own repeat (due after 500 ms) never started a second paging, inside the loop or after it.
    QTest::qWait(700);
    QCOMPARE(reports, 1);
    QCOMPARE(ed_->page.currentPage, 6);
  }

  void aReleaseWhileTheLoopLooksStopsThePaging() {
    Build();
    std::int32_t pageAtRelease = 0;
    QTimer::singleShot(400, [&] {
      pageAtRelease = ed_->page.currentPage;
      QTest::mouseRelease(Window(), Qt::LeftButton, {}, LeftTrough());
    });
    QTest::mousePress(Window(), Qt::LeftButton, {}, LeftTrough());
    QVERIFY(pageAtRelease >= 2);
    QCOMPARE(ed_->page.currentPage, pageAtRelease);
    QTest::qWait(700);
    QCOMPARE(ed_->page.currentPage, pageAtRelease);
  }

  void heldToTheEndStopsOnTheLastPage() {
    Build();
    view_.onFastPaint = [this](int n) {
      if (n == 40) QTest::mouseRelease(Window(), Qt::LeftButton, {}, LeftTrough());
    };
    ed_->state.lastPos = 400 * 3 + 9;  // four pages
    RepaintPage(*ed_, true);
    QTest::mousePress(Window(), Qt::LeftButton, {}, LeftTrough());
    QCOMPARE(ed_->page.currentPage, 4);
    QCOMPARE(view_.fastPaints, 3);
  }
};

QTEST_MAIN(TestPageScrollBar)
#include "test_page_scroll_bar.moc"
