// The files of a vertical EPUB 3 book (right-to-left pages, Japanese) made from a notated text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "epub/Notation.h"

namespace rxm {

struct BookInfo {
  std::string title;       // dc:title
  std::string author;      // dc:creator, none when empty
  std::string identifier;  // dc:identifier, e.g. "urn:uuid:..."
  std::string modified;    // dcterms:modified, "CCYY-MM-DDThh:mm:ssZ"
};

struct BookFile {
  std::string name;   // the path inside the container
  std::string bytes;  // its content
  bool compress;      // worth deflating: false only for the mimetype, which must be stored
};

inline constexpr std::size_t kContentFileSize = 100 * 1024;  // a content file is closed after this much
inline constexpr std::size_t kMaxContentFiles = 9999;        // past this, breaks stay in the last file

// The book's files in container order (mimetype first). A content file begins at every heading (a run of
// headings shares one), after every page break, and after about kContentFileSize of text; the navigation
// lists the headings, or the book's start under its title when there are none.
std::vector<BookFile> MakeBook(const NotatedText& text, const BookInfo& info);

}  // namespace rxm
