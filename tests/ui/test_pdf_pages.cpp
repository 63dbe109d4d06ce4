// The program's own PDF: the pixels of Qt's PDF engine, the text in reading order, the bookmarks as the
// outline, the document's name as its title; in a face with TrueType outlines and in faces with CFF ones.
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <hb-subset.h>
#include <hb.h>

#include <optional>
#include <string>
#include <string_view>

#include "MainWindowFixture.h"
#include "core/Cp932.h"
#include "editor/Bookmarks.h"
#include "platform/FontSubset.h"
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

// A URW base font (package fonts-urw-base35), in OpenType with CFF outlines or in Type 1.
QString Urw(const char* file) { return QStringLiteral("/usr/share/fonts/") + QString::fromLatin1(file); }

// Face 0 of Noto Serif CJK (JP) cut by hb-subset to a few characters, its glyphs keeping their ids (and CIDs)
// or numbered anew (keeping their CIDs); empty when it cannot be made.
QByteArray NotoCut(bool keepIds) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");
  if (!blob) return {};
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  for (const char32_t c : std::u32string_view(U"吾輩は猫")) hb_set_add(hb_subset_input_unicode_set(input), c);
  if (keepIds) hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_face_t* cut = hb_subset_or_fail(face, input);
  hb_subset_input_destroy(input);
  hb_face_destroy(face);
  if (!cut) return {};
  hb_blob_t* bytes = hb_face_reference_blob(cut);
  unsigned length = 0;
  const char* data = hb_blob_get_data(bytes, &length);
  const QByteArray out(data, static_cast<qsizetype>(length));
  hb_blob_destroy(bytes);
  hb_face_destroy(cut);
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
  // bookmark on each page, in face.
  QString Build(const QString& face) {
    NewEditor();
    QString text;
    const QString lines[] = {QStringLiteral("吾輩は猫である。名前はまだ無い。"),
                             QStringLiteral("「どこで生れたか」とんと見当がつかぬ、ab12ーっ"),
                             QStringLiteral("（括弧）の中のぁぃぅ“引用”‘’‐－～…")};
    for (int i = 0; i < 50; ++i) text += lines[i % 3] + QStringLiteral("\n");
    test::SetText(*ed_, Sjis(text));
    if (!NewWindow()) return {};
    shell_->printForms = &main_->Print();
    ed_->settings.bodyFont.name = face.toStdString();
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

  // The faces the tests print in: IPA Mincho has TrueType outlines, Noto CJK (in .ttc collections) CFF ones,
  // which the PDF embeds as the bare CID-keyed CFF program of a Type 0 font. Qt's engine embeds no CFF
  // outlines: it redraws them in TrueType's quadratic curves, a few glyph edges up to half a pixel away at
  // 150 dpi, so against it the true outlines differ on more edge pixels, a few of them by more than 96 levels.
  static void Faces() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("farPerMillion");  // pixels more than 96 levels apart
    QTest::addColumn<int>("nearPercent");    // pixels apart at all
    QTest::newRow("TrueType") << "ＭＳ 明朝"
                              << "IPAMincho"
                              << "CID TrueType" << 0 << 1;
    QTest::newRow("CFF serif") << "Noto Serif CJK JP"
                               << "NotoSerifCJKjp"
                               << "CID Type 0C" << 100 << 2;
    QTest::newRow("CFF sans") << "Noto Sans CJK JP"
                              << "NotoSansCJKjp"
                              << "CID Type 0C" << 100 << 2;
  }

  // Whether each square of a and b, a cell's width on a side, holds the same ink within a tenth (and two
  // pixels): a glyph missing, doubled or moved by more than a stroke's width shows, an edge drawn a grey step
  // apart does not.
  static bool SameInk(const QImage& a, const QImage& b, int side, QString& where) {
    for (int top = 0; top < a.height(); top += side) {
      for (int left = 0; left < a.width(); left += side) {
        long inkA = 0, inkB = 0;
        for (int y = top; y < std::min(top + side, a.height()); ++y) {
          for (int x = left; x < std::min(left + side, a.width()); ++x) {
            inkA += 255 - qGray(a.pixel(x, y));
            inkB += 255 - qGray(b.pixel(x, y));
          }
        }
        if (std::abs(inkA - inkB) * 10 > std::max(inkA, inkB) + 10 * 2 * 255) {
          where = QStringLiteral("the square at (%1, %2): ink %3 and %4").arg(left).arg(top).arg(inkA).arg(inkB);
          return false;
        }
      }
    }
    return true;
  }

  QTemporaryDir out_;

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  // Qt's engine and the program's writer give the same pixels at 150 dpi, the sheet upright (--pdf) or
  // lying as the print dialog's PDF file has it: antialiasing may differ by a grey step on a glyph's edge,
  // never by a glyph or a rule.
  void ThePagesHaveTheirOldPixels_data() { Faces(); }
  void ThePagesHaveTheirOldPixels() {
    QFETCH(QString, face);
    QFETCH(int, farPerMillion);
    QFETCH(int, nearPercent);
    for (const bool upright : {true, false}) {
      QVERIFY(!Build(face).isEmpty());
      const QString qt = out_.filePath(QStringLiteral("qt.pdf")), own = out_.filePath(QStringLiteral("own.pdf"));
      QVERIFY(Print(qt, upright, true));
      CloseWindow();
      QVERIFY(!Build(face).isEmpty());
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
        const long pixels = static_cast<long>(a.width()) * a.height();
        QVERIFY2(far * 1000000L <= farPerMillion * pixels,
                 qPrintable(QStringLiteral("page %1: %2 pixels far apart").arg(page).arg(far)));
        QVERIFY2(near * 100L <= nearPercent * pixels,
                 qPrintable(QStringLiteral("page %1: %2 pixels apart").arg(page).arg(near)));
        QString where;
        QVERIFY2(SameInk(a, b, 56, where), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(where)));
      }
      CloseWindow();
    }
  }

  // The own writer takes faces with TrueType or CFF outlines, whatever CIDs a CID-keyed program gives its
  // glyphs, and cuts each to the glyphs drawn in the form its outlines take; a font cut short goes to Qt's
  // writer.
  void FacesWithTrueTypeOrCffOutlinesAreEmbedded() {
    using Outlines = PdfFontProgram::Outlines;
    const QByteArray kept = NotoCut(true), renumbered = NotoCut(false);
    QVERIFY(!kept.isEmpty() && !renumbered.isEmpty());
    const struct {
      const char* name;
      QRawFont face;
      const char* family;
      std::optional<Outlines> outlines;  // nothing: not embedded
    } cases[] = {
        {"IPA Mincho", QRawFont::fromFont(QFont(QStringLiteral("IPAMincho"))), "IPAMincho", Outlines::TrueType},
        {"Noto Serif CJK JP", QRawFont::fromFont(QFont(QStringLiteral("Noto Serif CJK JP"))), "Noto Serif CJK JP",
         Outlines::CidCff},
        {"Nimbus Roman, name-keyed CFF", QRawFont(Urw("opentype/urw-base35/NimbusRoman-Regular.otf"), 20),
         "Nimbus Roman", Outlines::OpenTypeCff},
        {"Nimbus Roman, Type 1", QRawFont(Urw("type1/urw-base35/NimbusRoman-Regular.t1"), 20), "Nimbus Roman",
         std::nullopt},
        {"Noto cut, ids kept", QRawFont(kept, 20), "Noto Serif CJK JP", Outlines::CidCff},
        {"Noto cut, glyphs numbered anew", QRawFont(renumbered, 20), "Noto Serif CJK JP", Outlines::CidCff},
        {"Noto cut short", QRawFont(kept.left(kept.size() / 2), 20), nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
      if (c.family) QCOMPARE(c.face.familyName(), QString::fromUtf8(c.family));
      QVERIFY2(PdfEmbeds(c.face) == c.outlines.has_value(), c.name);
      const std::optional<PdfGlyphCodes> codes = PdfCodesOf(c.face);
      QVERIFY2(codes.has_value() == c.outlines.has_value(), c.name);
      if (!c.outlines) continue;
      // A glyph drawn (a for the Latin face), cut out with glyph 0 in the face's own form.
      const QList<quint32> ids = c.face.glyphIndexesForString(
          c.outlines == Outlines::OpenTypeCff ? QStringLiteral("a") : QStringLiteral("猫"));
      QVERIFY2(!ids.isEmpty() && ids[0] != 0, c.name);
      const auto glyph = static_cast<std::uint16_t>(ids[0]);
      const std::optional<PdfFontProgram> program = SubsetFont(c.face, {{codes->Of(glyph), glyph}});
      QVERIFY2(program && program->outlines == *c.outlines && !program->data.empty(), c.name);
    }
  }

  // pdftotext gives the text as it reads, line by line down the pages (whitespace aside), quotation marks
  // drawn as their partners read as themselves; the outline
  // has the bookmarks in order under their pages; the title, language and creator are the document's; the
  // face is embedded as a font of its own kind.
  void TheTextReadsInOrderWithItsOutlineAndTitle_data() { Faces(); }
  void TheTextReadsInOrderWithItsOutlineAndTitle() {
    QFETCH(QString, face);
    QFETCH(QString, family);
    QFETCH(QString, type);
    const QString text = Build(face);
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
    // The fonts (the vertical and the horizontal face, each in vertical and horizontal writing) name the
    // face, are of its kind and are embedded subsets.
    const QStringList fonts = Run("pdffonts", {own}).split('\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(fonts.size(), 4);
    for (const QString& font : fonts) {
      QVERIFY2(font.startsWith(QStringLiteral("RXMAAA+") + family), qPrintable(font));
      QVERIFY2(font.contains(QRegularExpression(QStringLiteral(" %1 +Identity-[HV] +yes yes yes ").arg(type))),
               qPrintable(font));
    }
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
        t += QChar(static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) << 8 |
                                         static_cast<unsigned char>(utf16[i + 1])));
      titles << t;
    }
    QCOMPARE(titles, QStringList({QStringLiteral("栞 1 — 0001"), QStringLiteral("栞 2 — 0001"),
                                  QStringLiteral("栞 3 — 0002")}));
  }
};

QTEST_MAIN(TestPdfPages)
#include "test_pdf_pages.moc"
