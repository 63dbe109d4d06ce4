/*
 * Turns parsed blocks into the complete set of files of an EPUB container, held in memory as names
 * and bytes. SplitContents passes once over the blocks and yields the XHTML bodies, the heading
 * targets and the indents in use. The package document, the navigation and the style sheet are
 * then built from that one result, so the file names, ids and classes they mention exist in the
 * bodies. ContentName is the one place a content file's name comes from; links, manifest and
 * container entries must all go through it.
 */
#include "epub/EpubBook.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/XmlText.h"
#include "epub/Markup.h"

namespace rxm {
namespace {

constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct NavPoint {
  int level;
  std::string label;
  std::string href;  // file#id
};

std::string Escaped(std::string_view text) {
  std::string s;
  AppendEscaped(s, text);
  return s;
}

// XML's white space cut from both ends.
std::string_view Trimmed(std::string_view s) {
  // The result is a view into the argument's bytes, so it must not outlive them; NavLabel copies
  // it into a string for that reason.
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// What the navigation calls a heading: the text its note named, else its line, else a word; a link in the
// navigation must have text.
std::string NavLabel(const Block& b) {
  if (!Trimmed(b.label).empty()) return b.label;
  if (!Trimmed(b.text).empty()) return std::string(Trimmed(b.text));
  return "見出し";
}

std::string ContentName(std::size_t index) {
  char name[32];
  // Index 0 gives p0001.xhtml. kMaxContentFiles is 9999, so four digits are enough for the files
  // SplitContents makes.
  std::snprintf(name, sizeof name, "p%04zu.xhtml", index + 1);
  return name;
}

std::string XhtmlHead(const BookInfo& info) {
  return std::string(kXmlHead) +
         "<!DOCTYPE html>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
         "xml:lang=\"ja\" lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
         Escaped(info.title) +
         "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n";
}

// The content files' bodies and the headings' places.
struct Contents {
  std::vector<std::string> bodies;
  std::vector<NavPoint> nav;
  std::set<int> indents;  // the indents used, each a class of the style sheet
};

Contents SplitContents(const NotatedText& text) {
  Contents c;
  bool breakPending = true;   // the next block opens a file
  bool onlyHeadings = false;  // the open file holds headings and nothing else yet
  for (const Block& b : text.blocks) {
    if (b.kind == BlockKind::PageBreak) {
      // A break is only remembered, so several in a row, or one at the very end, leave no empty
      // file behind.
      breakPending = true;
      continue;
    }
    const bool heading = b.kind == BlockKind::Heading;
    // Measured in bytes of markup before the block is added: a block is never divided, and a file
    // may pass the limit by its last block.
    const bool full = !c.bodies.empty() && c.bodies.back().size() >= kContentFileSize;
    // Heading, heading, paragraph, heading: the first opens a file, the second shares it, the
    // paragraph clears onlyHeadings, and the last heading opens the next file. Once the file limit
    // is reached, the last file simply goes on growing. The test for no bodies keeps back() below
    // valid whatever the limit is.
    if ((breakPending || full || (heading && !onlyHeadings)) &&
        (c.bodies.size() < kMaxContentFiles || c.bodies.empty())) {
      c.bodies.emplace_back();
      onlyHeadings = true;
    }
    breakPending = false;
    std::string& body = c.bodies.back();
    if (b.indent > 0) c.indents.insert(b.indent);
    const std::string indent = b.indent > 0 ? " class=\"indent-" + std::to_string(b.indent) + "\"" : "";
    if (heading) {
      const std::string tag = "h" + std::to_string(b.level);
      // Numbered through the whole book, not per file: the third heading, standing in the second
      // file, is linked as p0002.xhtml#heading-3. The id has to be taken before the push, which
      // changes the size it is counted from.
      const std::string id = "heading-" + std::to_string(c.nav.size() + 1);
      c.nav.push_back({b.level, NavLabel(b), ContentName(c.bodies.size() - 1) + "#" + id});
      body += "<" + tag + " id=\"" + id + "\"" + indent + ">";
      AppendInline(body, b);
      body += "</" + tag + ">\n";
    } else {
      onlyHeadings = false;
      body += "<p" + indent + ">";
      if (b.text.empty()) {
        // An empty p has no line box and no margin here, so it would take up no space; the br
        // keeps the blank line visible.
        body += "<br/>";
      } else {
        AppendInline(body, b);
      }
      body += "</p>\n";
    }
  }
  // A text with no blocks, or with page breaks alone, still gets one blank page, which the spine
  // and the navigation's fallback link refer to.
  if (c.bodies.empty()) c.bodies.emplace_back("<p><br/></p>\n");
  return c;
}

// The indent rules come from the set collected during the split, in ascending order; {2} adds
// .indent-2 with a 2em margin. A class selector outranks the plain p and h1 to h3 selectors, so
// their zero margin gives way.
std::string StyleSheet(const std::set<int>& indents) {
  std::string css =
      "@charset \"UTF-8\";\n"
      "html {\n  -epub-writing-mode: vertical-rl;\n  -webkit-writing-mode: vertical-rl;\n"
      "  writing-mode: vertical-rl;\n}\n"
      "body { margin: 0; }\n"
      "p, h1, h2, h3 { margin: 0; text-indent: 0; }\n"
      "h1 { font-size: 1.5em; }\nh2 { font-size: 1.3em; }\nh3 { font-size: 1.1em; }\n"
      "nav ol { list-style: none; }\n"
      ".sesame {\n  -epub-text-emphasis-style: sesame;\n  -webkit-text-emphasis-style: sesame;\n"
      "  text-emphasis-style: sesame;\n}\n"
      ".sideline {\n  text-decoration: underline;\n  -epub-text-underline-position: right;\n"
      "  text-underline-position: right;\n}\n"
      ".tcy {\n  -epub-text-combine: horizontal;\n  -webkit-text-combine: horizontal;\n"
      "  text-combine-upright: all;\n}\n";
  // In vertical lines the line's start is its top.
  for (int n : indents) css += ".indent-" + std::to_string(n) + " { margin-top: " + std::to_string(n) + "em; }\n";
  return css;
}

// The headings as nested lists: each under the nearest heading of a higher level before it.
std::string NavList(const std::vector<NavPoint>& nav) {
  std::string out = "<ol>\n";
  // The levels rise strictly from outermost to innermost, one open list for each. Levels 1, 2, 2,
  // 1: the first 2 opens a list inside item 1, the second closes only its sibling, and the last 1
  // closes that sibling, the inner list and the first item. A skipped level opens a single list,
  // so 1, 3, 2 puts 3 and 2 side by side.
  std::vector<int> levels;  // the levels of the open items, outermost first
  for (const NavPoint& p : nav) {
    if (!levels.empty() && p.level > levels.back()) {
      out += "\n<ol>\n";
    } else if (!levels.empty()) {
      out += "</li>\n";
      levels.pop_back();
      while (!levels.empty() && levels.back() >= p.level) {
        out += "</ol>\n</li>\n";
        levels.pop_back();
      }
    }
    // The li stays open because a deeper heading coming next nests its list inside it.
    out += "<li><a href=\"" + p.href + "\">" + Escaped(p.label) + "</a>";
    levels.push_back(p.level);
  }
  if (!levels.empty()) out += "</li>\n";
  // Starts at 1 because the outermost list is closed by the return.
  for (std::size_t i = 1; i < levels.size(); ++i) out += "</ol>\n</li>\n";
  return out + "</ol>\n";
}

std::string NavDocument(const BookInfo& info, std::vector<NavPoint> nav) {
  // The navigation's list must hold at least one item. The vector is taken by value, so the added
  // entry stays local.
  if (nav.empty()) nav.push_back({1, info.title, ContentName(0)});
  return XhtmlHead(info) + "<body>\n<nav epub:type=\"toc\" id=\"toc\">\n<h1>目次</h1>\n" + NavList(nav) +
         "</nav>\n</body>\n</html>\n";
}

std::string PackageDocument(const BookInfo& info, std::size_t files) {
  std::string opf = std::string(kXmlHead) +
                    "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
                    "unique-identifier=\"book-id\" xml:lang=\"ja\">\n"
                    "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                    "<dc:identifier id=\"book-id\">" +
                    Escaped(info.identifier) + "</dc:identifier>\n<dc:title>" + Escaped(info.title) +
                    "</dc:title>\n";
  // An empty dc:creator would not be valid metadata, so the element is dropped.
  if (!info.author.empty()) opf += "<dc:creator>" + Escaped(info.author) + "</dc:creator>\n";
  opf += "<dc:language>ja</dc:language>\n<meta property=\"dcterms:modified\">" + Escaped(info.modified) +
         "</meta>\n</metadata>\n<manifest>\n"
         "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
         "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n";
  // Filled in the same loop as the manifest, so each idref has its item and the reading order is
  // the order of the bodies.
  std::string spine = "<spine page-progression-direction=\"rtl\">\n";
  for (std::size_t i = 0; i < files; ++i) {
    const std::string id = "p" + std::to_string(i + 1);
    opf += "<item id=\"" + id + "\" href=\"" + ContentName(i) + "\" media-type=\"application/xhtml+xml\"/>\n";
    spine += "<itemref idref=\"" + id + "\"/>\n";
  }
  return opf + "</manifest>\n" + spine + "</spine>\n</package>\n";
}

}  // namespace

std::vector<BookFile> MakeBook(const NotatedText& text, const BookInfo& info) {
  Contents contents = SplitContents(text);
  std::vector<BookFile> files;
  // The container format wants exactly these bytes, with no line end after them.
  files.push_back({"mimetype", "application/epub+zip", false});
  // Reading systems look for this fixed path first; it leads them to the package document, whose
  // own hrefs are relative to EPUB/.
  files.push_back({"META-INF/container.xml",
                   std::string(kXmlHead) +
                       "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                       "<rootfiles>\n<rootfile full-path=\"EPUB/package.opf\" "
                       "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n</container>\n",
                   true});
  files.push_back({"EPUB/package.opf", PackageDocument(info, contents.bodies.size()), true});
  files.push_back({"EPUB/nav.xhtml", NavDocument(info, contents.nav), true});
  files.push_back({"EPUB/style.css", StyleSheet(contents.indents), true});
  const std::string head = XhtmlHead(info);
  for (std::size_t i = 0; i < contents.bodies.size(); ++i) {
    files.push_back({"EPUB/" + ContentName(i), head + "<body>\n" + contents.bodies[i] + "</body>\n</html>\n", true});
  }
  return files;
}

}  // namespace rxm
