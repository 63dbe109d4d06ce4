#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include "platform/EventPump.h"

using namespace rxm;

namespace {

// A key event of PageDown as the X server's auto-repeat sends it, without Qt having paired it.
QKeyEvent* PageDown(QEvent::Type type, unsigned long timestamp) {
  auto* key = new QKeyEvent(type, Qt::Key_PageDown, Qt::NoModifier);
  key->setTimestamp(timestamp);
  return key;
}

}  // namespace

class TestEventPump : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aReleaseStandsOnlyWithoutItsRepeatPress() {
    QWidget page;
    struct Case {
      const char* name;
      unsigned long pressAt;  // 0: no press follows
      int pressDelayMs;       // -1: posted with the release
      bool released;
    } cases[] = {
        {"a release alone", 0, -1, true},
        {"the press of its pair already waiting", 100, -1, false},
        {"the press of its pair a moment later, from a timer", 100, 0, false},
        {"a new press at another time", 250, -1, true},
    };
    for (const Case& c : cases) {
      QCoreApplication::postEvent(&page, PageDown(QEvent::KeyRelease, 100));
      if (c.pressAt && c.pressDelayMs < 0) QCoreApplication::postEvent(&page, PageDown(QEvent::KeyPress, c.pressAt));
      if (c.pressAt && c.pressDelayMs >= 0) {
        QTimer::singleShot(c.pressDelayMs, &page,
                           [&] { QCoreApplication::postEvent(&page, PageDown(QEvent::KeyPress, c.pressAt)); });
      }
      QCOMPARE(PumpEvents(PumpPolicy::PagingKey).keyReleased, c.released);
      QTest::qWait(5);  // nothing left over for the next case
    }
  }
};

QTEST_MAIN(TestEventPump)
#include "test_event_pump.moc"
