#include <QFile>
#include <QPaintEvent>
#include <QtTest>

#include <optional>
#include <string>

#include "MainWindowFixture.h"
#include "app/forms/PageWidget.h"
#include "files/RecoveryDocument.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsValues.h"

using namespace rxm;

namespace {

// Counts the paints of the page widget that cover all of it but its scroll bar, and of those the ones that
// draw the page: the display holds the page back while it shows only the background and the notices.
class PaintCounter : public QObject {
 public:
  PaintCounter(PageWidget& page, const PageDisplay& display) : page_(page), display_(display) {
    page.installEventFilter(this);
  }
  int whole = 0;
  int pages = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &page_ && event->type() == QEvent::Paint) {
      const QRegion area = QRegion(page_.rect()) - page_.ScrollBar()->geometry();
      if ((area - static_cast<QPaintEvent*>(event)->region()).isEmpty()) {
        ++whole;
        if (!display_.Held()) ++pages;
      }
    }
    return false;
  }

 private:
  PageWidget& page_;
  const PageDisplay& display_;
};

}  // namespace

class TestFirstFrame : public QObject, public test::MainWindowFixture<> {
  Q_OBJECT

  // Starts the main window as the program does, with or without a settings file (a first start greets)
  // and a document on the command line, and waits until its first-paint tasks are over.
  void Start(bool settingsFile, const std::optional<std::string>& document) {
    NewEditor();
    PutSettingsMagic(ed_->record);
    ResetSettings(*ed_);
    if (settingsFile) SaveSettingsFile(*ed_);
    ed_->process.firstPaintPending = true;
    main_ = std::make_unique<TMain>(*ed_, document);
    shell_->mainWindow = main_.get();
    PageWidget* page = main_->findChild<PageWidget*>();
    QVERIFY(page);
    counter_.emplace(*page, main_->Display());
    if (!settingsFile) test::OnModal([](QDialog*) {});
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QTRY_VERIFY(!ed_->process.firstPaintPending && counter_->pages > 0);
    QTest::qWait(100);  // whatever else the start asked for has been painted
  }

  // A document of two lines of text, with the settings of a first start.
  std::string Document() {
    auto doc = test::MakeEditor(*shell_, *shell_, 65536);
    PutSettingsMagic(doc->record);
    ResetSettings(*doc);
    doc->settings.bodyFont = ed_->settings.bodyFont;
    ClearDocumentFields(*doc);
    test::SetText(*doc, "\x82\xA0\x82\xA2\r\n\x82\xA4");
    const std::string path = config_.filePath(QStringLiteral("first.rxm")).toStdString();
    QFile f(QString::fromStdString(path));
    const std::vector<std::uint8_t> bytes = TakeRecoverySnapshot(*doc).document;
    const auto size = static_cast<qint64>(bytes.size());
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(bytes.data()), size) != size) return {};
    return path;
  }

  std::optional<PaintCounter> counter_;

 private Q_SLOTS:
  void cleanup() {
    counter_.reset();
    CloseWindow();
  }

  // The notice of the preparations may show, but the page is painted once, and only once everything the
  // first paint does is over.
  void thePageIsPaintedOnce() {
    const struct {
      const char* name;
      bool settingsFile;
      bool document;
    } cases[] = {
        {"empty", true, false},
        {"a document on the command line", true, true},
        {"a first start's greeting", false, false},
    };
    for (const auto& c : cases) {
      std::optional<std::string> path;
      if (c.document) {
        NewEditor();  // for the document's font
        path = Document();
        QVERIFY(!path->empty());
        CloseWindow();
      }
      Start(c.settingsFile, path);
      QVERIFY2(counter_->pages == 1, c.name);
      // The preparations' notice and the page, and nothing between but notices.
      QVERIFY2(counter_->whole >= 2, c.name);
      if (c.document) {
        QCOMPARE(main_->windowTitle(), QStringLiteral("first.rxm"));
        QCOMPARE(ed_->state.lastPos, 3);
      }
      cleanup();
    }
  }
};

QTEST_MAIN(TestFirstFrame)
#include "test_first_frame.moc"
