// The program's own PDF: the pixels of Qt's PDF engine, the text in reading order, the bookmarks as the
// outline, the document's name as its title.
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

#include "MainWindowFixture.h"
#include "core/Cp932.h"
#include "editor/Bookmarks.h"
#include "platform/QtPrintJob.h"
#include "print/PrintDocument.h"

using namespace rxm;

namespace {

// cp932 of utf8 text, a line per "\n".
std::string Sjis(const QString& text) {
  std::string out;
  for (const char32_t ch : text.toUcs4()) {
    if (ch == U'\n') {
      out += "\r\n";
    } else {
      AppendCp932(out, ch);
    }
  }
  return out;
}

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestPdfPages : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // A text of two and a half pages with vertical forms, turned half-width pairs, quotation marks and a
  // bookmark on each page.
  QString Build() {
    NewEditor();
    QString text;
    const QString lines[] = {QStringLiteral("吾輩は猫である。名前はまだ無い。"),
                             QStringLiteral("「どこで生れたか」とんと見当がつかぬ、ab12ーっ"),
                             QStringLiteral("（括弧）の中のぁぃぅ“引用”‘’‐－～…")};
    for (int i = 0; i < 50; ++i) text += lines[i % 3] + QStringLiteral("\n");
    test::SetText(*ed_, Sjis(text));
    if (!NewWindow()) return {};
    shell_->printForms = &main_->Print();
    ed_->settings.bodyFont.name = "ＭＳ 明朝";
    ed_->document.name = "吾輩.rxm";
    for (const TextPos at : {TextPos(3), TextPos(200), TextPos(500)}) {
      ed_->bookmarks.slots[static_cast<std::size_t>(++ed_->bookmarks.lastBookmark)] = at;
    }
    return text;
  }

  bool Print(const QString& path, bool upright, bool qtWriter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (upright) printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QtPrintJob job(printer, upright, qtWriter);
    PrintDocument(*ed_, job);
    return job.Completed();
  }

  QTemporaryDir out_;

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  // Qt's engine and the program's writer give the same pixels at 150 dpi, the sheet upright (--pdf) or
  // lying as the print dialog's PDF file has it: antialiasing may differ by a grey step on a glyph's edge,
  // never by a glyph or a rule.
  void ThePagesHaveTheirOldPixels() {
    for (const bool upright : {true, false}) {
      QVERIFY(!Build().isEmpty());
      const QString qt = out_.filePath(QStringLiteral("qt.pdf")), own = out_.filePath(QStringLiteral("own.pdf"));
      QVERIFY(Print(qt, upright, true));
      CloseWindow();
      QVERIFY(!Build().isEmpty());
      QVERIFY(Print(own, upright, false));
      QCOMPARE(Run("pdfinfo", {qt}).section("Pages:", 1).section('\n', 0, 0),
               Run("pdfinfo", {own}).section("Pages:", 1).section('\n', 0, 0));
      for (const QString& pdf : {qt, own}) Run("pdftoppm", {"-r", "150", "-gray", pdf, pdf});
      for (int page = 1; page <= 3; ++page) {
        const QImage a(qt + QStringLiteral("-%1.pgm").arg(page)), b(own + QStringLiteral("-%1.pgm").arg(page));
        QVERIFY(!a.isNull());
        QCOMPARE(a.size(), b.size());
        int far = 0, near = 0, most = 0;
        for (int y = 0; y < a.height(); ++y) {
          for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            if (d > 96) ++far;
            if (d > 0) ++near;
            most = std::max(most, d);
          }
        }
        qInfo("page %d upright %d: %d pixels differ, %d by more than 96 levels, at most %d", page, upright, near, far,
              most);
        QVERIFY2(far == 0, qPrintable(QStringLiteral("page %1: %2 pixels far apart").arg(page).arg(far)));
        QVERIFY(near * 100 <= a.width() * a.height());
      }
      CloseWindow();
    }
  }

  // pdftotext gives the text as it reads, line by line down the pages (whitespace aside), quotation marks
  // drawn as their partners read as themselves; the outline
  // has the bookmarks in order under their pages; the title, language and creator are the document's.
  void TheTextReadsInOrderWithItsOutlineAndTitle() {
    const QString text = Build();
    QVERIFY(!text.isEmpty());
    const QString own = out_.filePath(QStringLiteral("read.pdf"));
    QVERIFY(Print(own, true, false));
    QString read = Run("pdftotext", {"-raw", own, "-"});
    QString want = text;
    // The page numbers close each page: full-width digits.
    const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
    read = bare(read);
    want = bare(want);
    read.remove(QRegularExpression(QStringLiteral("[０-９]{4}")));
    QCOMPARE(read, want);
    const QString info = Run("pdfinfo", {own});
    QVERIFY2(info.contains(QStringLiteral("Title:           吾輩.rxm")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Creator:         rxmwin")));
    const QString meta = Run("pdfinfo", {"-meta", own});
    QVERIFY(meta.contains(QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">吾輩.rxm</rdf:li>")));
    QVERIFY(meta.contains(QStringLiteral("<dc:language><rdf:Bag><rdf:li>ja</rdf:li>")));
    QFile file(own);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("/Lang (ja)"));
    // The outline's titles, in order.
    QStringList titles;
    QRegularExpression title(QStringLiteral("/Title <FEFF([0-9A-F]*)> /Parent"));
    for (auto m = title.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) {
      const QByteArray utf16 = QByteArray::fromHex(m.next().captured(1).toLatin1());
      QString t;
      for (int i = 0; i + 1 < utf16.size(); i += 2)
        t += QChar(static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) << 8 | static_cast<unsigned char>(utf16[i + 1])));
      titles << t;
    }
    QCOMPARE(titles, QStringList({QStringLiteral("栞 1 — 0001"), QStringLiteral("栞 2 — 0001"),
                                  QStringLiteral("栞 3 — 0002")}));
  }
};

QTEST_MAIN(TestPdfPages)
#include "test_pdf_pages.moc"
