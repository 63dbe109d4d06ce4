/*
 * Turns drawing on one reusable surface into the pages of a PDF. The surface writes into content_,
 * which each page end hands to file_ and empties for the next page. Finish must come last: it
 * closes the last page, then cuts the fonts down to the glyphs the surface recorded over the whole
 * job.
 */
#include "platform/PdfPages.h"

#include <QDateTime>

#include <map>

#include "platform/FontSubset.h"

namespace rxm {

PdfPages::PdfPages(QIODevice& out, const VerticalFont& vertical, const QFont& horizontal, int fontHeight,
                   QSizeF pagePoints, int dpi, const QTransform& canvas)
    : out_(out),
      page_(pagePoints),
      file_([this](std::string_view bytes) {
              return out_.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                     static_cast<qint64>(bytes.size());
            },
            PdfPaperSurface::kFonts, kCompression),
      surface_(content_, vertical, horizontal, fontHeight) {
  // The sheet's pixels to points, y up.
  const double k = 72.0 / dpi;
  // The canvas transform applies first, then the flip. At 600 dpi k is 0.12, so sheet pixel y =
  // 600 lands 72 points below the top edge.
  surface_.SetCanvas(canvas * QTransform(k, 0, 0, -k, 0, page_.height()));
}

bool PdfPages::EndPage() {
  // The surface still holds its last line of glyphs; without the flush they would miss this page's
  // bytes.
  surface_.Flush();
  const bool ok = file_.AddPage(page_.width(), page_.height(), content_.Bytes());
  content_.Clear();
  return ok;
}

bool PdfPages::NewPage() { return EndPage(); }

void PdfPages::AddBookmark(const std::string& title) {
  if (bookmarks_.insert(title).second) file_.AddOutline(title, file_.Pages());
}

bool PdfPages::Finish(const std::string& title) {
  EndPage();
  std::vector<PdfFontProgram> programs;
  for (int n = 0; n < PdfPaperSurface::kFonts; ++n) {
    std::map<std::uint16_t, std::uint16_t> drawn;  // code to glyph id
    for (const auto& [code, use] : surface_.Uses()[static_cast<std::size_t>(n)].glyphs) drawn.emplace(code, use.id);
    std::optional<PdfFontProgram> program;
    if (!drawn.empty()) program = SubsetFont(surface_.Face(n), drawn);
    if (!drawn.empty() && !program) return false;
    // A font that drew nothing still adds an empty program, keeping the indices in step with
    // Uses().
    programs.push_back(program.value_or(PdfFontProgram{}));
  }
  PdfInfo info;
  info.title = title;
  info.language = "ja";
  info.creator = "rxmwin";
  info.date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString();
  return file_.Finish(info, programs, surface_.Uses());
}

}  // namespace rxm
