// The main window never grows beyond one page, and one page never grows beyond the screen.
#include <QScreen>
#include <QtTest>

#include "MainWindowFixture.h"
#include "layout/PageGeometry.h"

using namespace rxm;

// QObject has to stay the first base class, as moc requires. The fixture is inherited privately
// and supplies the editor and the main window used below.
class TestWindowLimits : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private Q_SLOTS:
  // QtTest calls this after every data row, also after a failed one, so no window lives on into
  // the next row.
  void cleanup() { CloseWindow(); }

  // Values inside their clamping range that alone leave no room for the smallest grid on the screen.
  void hugeSpacingsAndFontsStillGiveTheMinimumGrid_data() {
    QTest::addColumn<int>("vSpace");
    QTest::addColumn<int>("hSpace");
    QTest::addColumn<int>("points");
    QTest::newRow("VSpace 1024") << 1024 << 8 << 14;
    QTest::newRow("HSpace 1024") << 2 << 1024 << 14;
    QTest::newRow("512-point font") << 2 << 8 << 512;
    QTest::newRow("all at their limits") << 1024 << 1024 << 512;
  }
  void hugeSpacingsAndFontsStillGiveTheMinimumGrid() {
    QFETCH(int, vSpace);
    QFETCH(int, hSpace);
    QFETCH(int, points);
    NewEditor();
    QVERIFY(NewWindow());
    Settings& s = ed_->settings;
    s.vSpace = static_cast<std::uint16_t>(vSpace);
    s.hSpace = static_cast<std::uint16_t>(hSpace);
    s.bodyFont.size = static_cast<std::int16_t>(points);
    // The settings were written directly, so the grid and the window follow only once this call
    // has run. All checks below read its results.
    ed_->desktop().ApplyGeometry();
    QVERIFY(!main_->Failed());
    QVERIFY2(s.ketaSuu >= s.minKetaSuu, qPrintable(QString::number(s.ketaSuu)));
    QVERIFY2(s.gyouSuu >= s.minGyouSuu, qPrintable(QString::number(s.gyouSuu)));
    const QSize screen = main_->screen()->geometry().size();
    const ClientSize page = PageClientSize(ed_->geometry, s);
    QVERIFY2(page.height <= screen.height(), qPrintable(QString::number(page.height)));
    QVERIFY2(page.width <= screen.width(), qPrintable(QString::number(page.width)));
    // Ties the computed size to the real widget: a correct calculation that never reached the page
    // would fail here.
    QCOMPARE(main_->Page()->size(), QSize(page.width, page.height));
  }
};

QTEST_MAIN(TestWindowLimits)
#include "test_window_limits.moc"
