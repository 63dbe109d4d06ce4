#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>

#include "MainWindowFixture.h"
#include "platform/QtFileDialogs.h"

using namespace rxm;
using rxm::test::OnModal;

namespace {

// The filters of the text save dialog by place; the dialog itself simplifies their blanks.
constexpr int kShiftJis = 1, kUtf8 = 2, kAll = 3;

// Where the selected filter stands: the dialog names it without its pattern in brackets.
int Place(QFileDialog* fd) {
  const QStringList filters = fd->nameFilters();
  for (int i = 0; i < filters.size(); ++i)
    if (filters[i].startsWith(fd->selectedNameFilter() + QStringLiteral(" ("))) return i;
  return -1;
}

struct Seen {
  QString title;
  QStringList filters;
  int selected;  // the filter selected when the dialog opened
};

// Runs the text save dialog proposing kind; inside it selects the filter at place filter (-1: none) and
// accepts path.
std::optional<TextSaveChoice> Run(TextKind proposed, int filter, const QString& path, Seen& seen) {
  OnModal([&](QDialog* d) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    QVERIFY(fd);
    seen = {fd->windowTitle(), fd->nameFilters(), Place(fd)};
    if (filter >= 0) fd->selectNameFilter(fd->nameFilters()[filter]);
    fd->selectFile(path);
    static_cast<QDialog*>(fd)->accept();
  });
  return RunQtTextSaveDialog(nullptr, (path + QStringLiteral(".proposed")).toStdString(), proposed);
}

}  // namespace

class TestTextSaveDialog : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void offersBothKindsAndReportsTheOneChosen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.txt"));
    const struct {
      TextKind proposed;
      int filter;  // chosen in the dialog, -1: left as proposed
      int selectedFirst;
      TextKind chosen;
    } cases[] = {
        {TextKind::ShiftJis, {}, kShiftJis, TextKind::ShiftJis}, {TextKind::Utf8, {}, kUtf8, TextKind::Utf8},
        {TextKind::ShiftJis, kUtf8, kShiftJis, TextKind::Utf8},  {TextKind::Utf8, kShiftJis, kUtf8, TextKind::ShiftJis},
        {TextKind::Utf8, kAll, kUtf8, TextKind::Utf8},  // a filter of no kind keeps the proposal
    };
    for (const auto& c : cases) {
      Seen seen;
      const auto choice = Run(c.proposed, c.filter, path, seen);
      QVERIFY(choice);
      QCOMPARE(seen.title, QString::fromUtf8("ﾃｷｽﾄﾌｧｲﾙで保存"));
      QCOMPARE(seen.filters.size(), 4);
      QVERIFY(seen.filters[kShiftJis].startsWith(QString::fromUtf8("ﾃｷｽﾄﾌｧｲﾙ")));
      QVERIFY(seen.filters[kUtf8].startsWith(QString::fromUtf8("UTF-8 ﾃｷｽﾄﾌｧｲﾙ")));
      QVERIFY(seen.filters[kAll].startsWith(QString::fromUtf8("すべてのﾌｧｲﾙ")));
      QCOMPARE(seen.selected, c.selectedFirst);
      QCOMPARE(QString::fromStdString(choice->path), path);
      QCOMPARE(choice->kind, c.chosen);
    }
  }

  // A file the save cannot write in its own encoding: the dialog says why UTF-8 is proposed, under its fields.
  void showsWhyTheKindIsProposed() {
    const QString notice = QString::fromUtf8("EUC-JPでは保存できないため、UTF-8を選んであります。");
    for (const bool given : {true, false}) {
      QString shown;
      OnModal([&](QDialog* d) {
        if (auto* label = d->findChild<QLabel*>(QStringLiteral("textSaveNotice"))) shown = label->text();
        d->reject();
      });
      QVERIFY(!RunQtTextSaveDialog(nullptr, "memo.txt", TextKind::Utf8, given ? notice.toStdString() : ""));
      QCOMPARE(shown, given ? notice : QString());
    }
  }

  void theOtherDialogsKeepTheirFilters() {
    OnModal([](QDialog* d) {
      auto* fd = qobject_cast<QFileDialog*>(d);
      QVERIFY(fd);
      QCOMPARE(fd->nameFilters().size(), 3);
      for (const QString& f : fd->nameFilters()) QVERIFY(!f.startsWith(QStringLiteral("UTF-8")));
      fd->reject();
    });
    QVERIFY(!RunQtFileDialog(nullptr, FileDialog::OpenText, "*.txt"));
  }
};

QTEST_MAIN(TestTextSaveDialog)
#include "test_text_save_dialog.moc"
