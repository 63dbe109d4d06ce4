// A print job's pages written by the program's own PDF writer onto a device: searchable text in reading
// order, the writer's bookmarks as the outline, the document's name as the title.
#pragma once

#include <QIODevice>
#include <QSizeF>
#include <QTransform>

#include <memory>
#include <set>
#include <string>

#include "print/PdfContent.h"
#include "print/PdfFile.h"
#include "platform/PdfPaperSurface.h"

namespace rxm {

class PdfPages {
 public:
  // Pages of pagePoints on out; canvas maps the canvas's pixels to the sheet's pixels (y down) at dpi.
  PdfPages(QIODevice& out, const VerticalFont& vertical, const QFont& horizontal, int fontHeight, QSizeF pagePoints,
           int dpi, const QTransform& canvas);

  Surface& PageSurface() { return surface_; }
  // Ends the page drawn so far and starts the next; false once a write failed.
  bool NewPage();
  // The current page opens from the outline under title; a title already there (a further copy of the
  // same page) is not repeated.
  void AddBookmark(const std::string& title);
  // Ends the last page and writes the fonts, the outline and title; false when not every byte went out.
  bool Finish(const std::string& title);

  // The streams' deflate level: fast, as the text compresses well at any level.
  static constexpr int kCompression = 1;

 private:
  bool EndPage();

  QIODevice& out_;
  QSizeF page_;
  PdfFile file_;
  PdfContent content_;
  PdfPaperSurface surface_;
  std::set<std::string> bookmarks_;
};

}  // namespace rxm
