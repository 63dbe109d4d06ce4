/*
 * Sends PDF objects through the sink as soon as they are complete and keeps only their byte
 * offsets, from which Finish writes the cross-reference table. Object numbers are reserved ahead
 * of the objects, so a page can point to the page tree and resources that are written last. Pages
 * and outline items therefore come first and Finish once, at the end. A failed write is remembered
 * in ok_, and after it nothing more reaches the sink.
 */
#include "print/PdfFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "core/XmlText.h"
#include "print/PdfContent.h"

namespace rxm {
namespace {

// WriteFont places its objects at offsets 0 to 5 from the font's first number, so this count and
// those offsets change together.
constexpr int kObjectsPerFont = 6;

std::u32string Utf32(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length and its low bits start the character: E6 A0 9E has
    // length 3 and gives U+681E. The inner loop also stops at the end of the string, so a sequence
    // cut short reads nothing beyond it.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string XmlEscaped(std::string_view s) {
  std::string out;
  AppendEscaped(out, s);
  return out;
}

std::string Deflated(std::string_view data, int level) {
  // compressBound is the largest size the result can have, so compress2 has room enough. Even
  // empty input deflates to a few bytes, which leaves an empty result free to mean failure.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), level) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

std::string Num(double v) {
  std::string s;
  AppendPdfNumber(s, v);
  return s;
}

// A name with only the characters a PDF name keeps plainly.
std::string PlainName(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') out += c;
  }
  return out.empty() ? "Font" : out;
}

}  // namespace

std::string PdfTextString(std::string_view utf8) {
  // Hex digits need no escaping, whatever parentheses or backslashes the text holds: "A" becomes
  // <FEFF0041>.
  std::string out = "<FEFF";
  for (const char32_t c : Utf32(utf8)) AppendUtf16Hex(out, c);
  return out + ">";
}

PdfFile::PdfFile(Sink sink, int fonts, int compression)
    : sink_(std::move(sink)), compression_(compression), fonts_(fonts) {
  // Object 0 is the head of the free list and is never handed out; its slot lets offsets_ be
  // indexed by object number.
  offsets_.push_back(0);
  // With two fonts the page tree is object 1, the fonts take 2 to 13, the graphics state is 14 and
  // the resources 15. Page objects are numbered after these.
  pagesObject_ = Reserve();
  fontBase_ = next_;
  for (int i = 0; i < fonts * kObjectsPerFont; ++i) Reserve();
  gstate_ = Reserve();
  resources_ = Reserve();
  // The binary comment tells transfer programs the file is not text.
  Put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

std::string PdfFile::FontName(int n, bool vertical) { return "F" + std::to_string(n) + (vertical ? "V" : "H"); }

bool PdfFile::Put(std::string_view bytes) {
  // Once a write has failed the sink is not called again, so callers may ignore single results and
  // look at the last one.
  if (ok_ && !sink_(bytes)) ok_ = false;
  offset_ += bytes.size();
  return ok_;
}

bool PdfFile::Begin(int object) {
  // Objects are not written in the order of their numbers, so the table grows to fit whichever
  // comes. Begin has to run before the object's first byte, since the current offset is what it
  // records.
  if (offsets_.size() <= static_cast<std::size_t>(object)) offsets_.resize(static_cast<std::size_t>(object) + 1, 0);
  offsets_[static_cast<std::size_t>(object)] = offset_;
  return Put(std::to_string(object) + " 0 obj\n");
}

bool PdfFile::Stream(int object, const std::string& dict, std::string_view data, bool deflate) {
  std::string packed;
  if (deflate) {
    packed = Deflated(data, compression_);
    // If deflating failed, the data goes out as it is and the Filter entry is left out with it.
    if (packed.empty() && !data.empty()) deflate = false;
  }
  const std::string_view body = deflate ? std::string_view(packed) : data;
  Begin(object);
  Put("<<" + dict + (deflate ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(body.size()) +
      " >>\nstream\n");
  Put(body);
  // The line break before endstream is not part of the data and is not counted in Length.
  return Put("\nendstream\nendobj\n");
}

bool PdfFile::AddPage(double width, double height, const std::string& content) {
  const int page = Reserve();
  const int stream = Reserve();
  // The pages share one resource dictionary, written at the end, when it is known which fonts drew.
  Begin(page);
  Put("<< /Type /Page /Parent " + std::to_string(pagesObject_) + " 0 R /MediaBox [0 0 " + Num(width) + " " +
      Num(height) + "] /Resources " + std::to_string(resources_) + " 0 R /Contents " + std::to_string(stream) +
      " 0 R >>\nendobj\n");
  // Finish needs the object number for the page tree and for outline targets, and the height to
  // find the top of the page.
  pages_.push_back({page, height});
  return Stream(stream, "", content, true);
}

// The page index is brought into range in Finish, not here, so an item may be added before its
// page.
void PdfFile::AddOutline(const std::string& title, int page) { outline_.emplace_back(title, page); }

bool PdfFile::WriteFont(int n, const PdfFontProgram& p, const PdfFontUse& use) {
  const int type0 = fontBase_ + kObjectsPerFont * n;
  const int cid = type0 + 2, descriptor = type0 + 3, program = type0 + 4, unicode = type0 + 5;
  // Six capitals and a plus sign before the name are how PDF marks an embedded subset.
  const std::string name = "RXMAAA+" + PlainName(p.postScriptName);
  // Font units become thousandths of the size: with 2048 units per em, an ascent of 1802 is
  // written as 879.883.
  const double scale = 1000.0 / p.unitsPerEm;
  // The horizontal and vertical fonts differ only in name and encoding. Both point to the same
  // CIDFont and ToUnicode map, so the face is embedded once.
  for (int vertical = 0; vertical < 2; ++vertical) {
    Begin(type0 + vertical);
    Put("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + (vertical ? "-Identity-V" : "-Identity-H") +
        " /Encoding /" + (vertical ? "Identity-V" : "Identity-H") + " /DescendantFonts [" + std::to_string(cid) +
        " 0 R] /ToUnicode " + std::to_string(unicode) + " 0 R >>\nendobj\n");
  }
  std::string widths, vertical;
  // A W entry is a code and its widths in brackets; a W2 entry is a first and last code, then w1,
  // vx and vy. Each glyph is its own range, so code 7 starts with "7 7". Glyphs not shown
  // vertically get no W2 entry.
  for (const auto& [code, g] : use.glyphs) {
    widths += std::to_string(code) + " [" + Num(g.width) + "] ";
    if (g.vertical)
      vertical += std::to_string(code) + " " + std::to_string(code) + " " + Num(g.w1) + " " + Num(g.vx) + " " +
                  Num(g.vy) + " ";
  }
  // A TrueType program's glyphs are found by id; a CFF program's by CID, through its own charset.
  const bool cff = p.outlines != PdfFontProgram::Outlines::TrueType;
  Begin(cid);
  Put("<< /Type /Font /Subtype /" + std::string(cff ? "CIDFontType0" : "CIDFontType2") + " /BaseFont /" + name +
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
      std::to_string(descriptor) + " 0 R" + (cff ? "" : " /CIDToGIDMap /Identity") + " /DW 1000 /W [" + widths +
      "] /W2 [" + vertical + "] >>\nendobj\n");
  const std::string file = cff ? " /FontFile3 " : " /FontFile2 ";
  Begin(descriptor);
  Put("<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + Num(p.bbox[0] * scale) + " " +
      Num(p.bbox[1] * scale) + " " + Num(p.bbox[2] * scale) + " " + Num(p.bbox[3] * scale) + "] /ItalicAngle 0" +
      " /Ascent " + Num(p.ascent * scale) + " /Descent " + Num(p.descent * scale) + " /CapHeight " +
      Num(p.ascent * scale) + " /StemV 80" + (p.data.empty() ? "" : file + std::to_string(program) + " 0 R") +
      " >>\nendobj\n");
  // The descriptor has left out its font file entry in this case, but the reserved number still
  // needs an object behind it.
  if (p.data.empty()) {
    // A face nothing was drawn in embeds nothing.
    Begin(program);
    Put("null\nendobj\n");
  } else {
    // Length1 is the size before deflating, which a TrueType program must state; the two CFF kinds
    // replace it with the Subtype that tells a reader which format follows.
    std::string kind = " /Length1 " + std::to_string(p.data.size());
    if (p.outlines == PdfFontProgram::Outlines::OpenTypeCff) kind = " /Subtype /OpenType";
    if (p.outlines == PdfFontProgram::Outlines::CidCff) kind = " /Subtype /CIDFontType0C";
    Stream(program, kind, p.data, true);
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Each block of the map starts with its number of entries, so the entries are gathered before
  // any block is written. A glyph may stand for several characters: code 0x0123 showing "fi" gives
  // <0123> <00660069>. Glyphs without text are left out.
  std::vector<std::string> entries;
  for (const auto& [code, g] : use.glyphs) {
    if (g.text.empty()) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "<%04X>", code);
    std::string e = std::string(hex) + " <";
    for (const char32_t c : g.text) AppendUtf16Hex(e, c);
    entries.push_back(e + ">\n");
  }
  // A bfchar block may hold at most 100 entries, so 250 become blocks of 100, 100 and 50.
  for (std::size_t i = 0; i < entries.size(); i += 100) {
    const std::size_t end = std::min(entries.size(), i + 100);
    cmap += std::to_string(end - i) + " beginbfchar\n";
    for (std::size_t k = i; k < end; ++k) cmap += entries[k];
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return Stream(unicode, "", cmap, true);
}

bool PdfFile::Finish(const PdfInfo& info, const std::vector<PdfFontProgram>& programs,
                     const std::vector<PdfFontUse>& uses) {
  // A font nothing was drawn with is left out: its reserved objects are empty.
  std::string fonts;
  for (int n = 0; n < fonts_; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    if (i >= uses.size() || uses[i].glyphs.empty()) {
      // The numbers were reserved in the constructor and will appear in the cross-reference table,
      // so each gets a null object to point at.
      for (int k = 0; k < kObjectsPerFont; ++k) {
        Begin(fontBase_ + kObjectsPerFont * n + k);
        Put("null\nendobj\n");
      }
      continue;
    }
    static const PdfFontProgram kNone;
    // A font with glyphs but no program gets the empty one: its widths and text map are written,
    // and nothing is embedded.
    WriteFont(n, i < programs.size() ? programs[i] : kNone, uses[i]);
    fonts += " /" + FontName(n, false) + " " + std::to_string(fontBase_ + kObjectsPerFont * n) + " 0 R";
    fonts += " /" + FontName(n, true) + " " + std::to_string(fontBase_ + kObjectsPerFont * n + 1) + " 0 R";
  }
  Begin(resources_);
  Put("<< /Font <<" + fonts + " >> /ExtGState << /Inv " + std::to_string(gstate_) + " 0 R >> >>\nendobj\n");
  // This is the Inv state that PdfContent::Fill names when it inverts.
  Begin(gstate_);
  Put("<< /Type /ExtGState /BM /Difference >>\nendobj\n");

  std::string kids;
  for (const Page& p : pages_) kids += std::to_string(p.object) + " 0 R ";
  Begin(pagesObject_);
  Put("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");

  int outlines = 0;
  if (!outline_.empty()) {
    outlines = Reserve();
    // The items are reserved in one go, so item i is object first + i and the links to neighbours
    // can be written before those neighbours exist.
    const int first = next_;
    const int count = static_cast<int>(outline_.size());
    for (int i = 0; i < count; ++i) Reserve();
    Begin(outlines);
    Put("<< /Type /Outlines /First " + std::to_string(first) + " 0 R /Last " + std::to_string(first + count - 1) +
        " 0 R /Count " + std::to_string(count) + " >>\nendobj\n");
    for (int i = 0; i < count; ++i) {
      const auto& [title, page] = outline_[static_cast<std::size_t>(i)];
      const Page& target = pages_.at(static_cast<std::size_t>(std::clamp(page, 0, Pages() - 1)));
      std::string item = "<< /Title " + PdfTextString(title) + " /Parent " + std::to_string(outlines) + " 0 R";
      if (i > 0) item += " /Prev " + std::to_string(first + i - 1) + " 0 R";
      if (i + 1 < count) item += " /Next " + std::to_string(first + i + 1) + " 0 R";
      // The page's height is its top edge, as y runs upward; the last 0 leaves the reader's zoom
      // unchanged.
      item += " /Dest [" + std::to_string(target.object) + " 0 R /XYZ 0 " + Num(target.height) + " 0] >>\nendobj\n";
      Begin(first + i);
      Put(item);
    }
  }

  const int metadata = Reserve();
  const std::string xmp =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlEscaped(info.title) +
      "</rdf:li></rdf:Alt></dc:title>\n<dc:language><rdf:Bag><rdf:li>" + XmlEscaped(info.language) +
      "</rdf:li></rdf:Bag></dc:language>\n<dc:format>application/pdf</dc:format>\n<xmp:CreatorTool>" +
      XmlEscaped(info.creator) + "</xmp:CreatorTool>\n<pdf:Producer>" + XmlEscaped(info.creator) +
      "</pdf:Producer>\n</rdf:Description>\n</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
  // Left undeflated, so that programs which look for the xpacket markers can read the metadata
  // without decoding PDF streams.
  Stream(metadata, " /Type /Metadata /Subtype /XML", xmp, false);

  const int catalog = Reserve();
  Begin(catalog);
  std::string c = "<< /Type /Catalog /Pages " + std::to_string(pagesObject_) + " 0 R /Lang (" + info.language +
                  ") /Metadata " + std::to_string(metadata) + " 0 R /ViewerPreferences << /DisplayDocTitle true >>";
  // Object 0 is never reserved, so 0 here means the document has no outline.
  if (outlines) c += " /Outlines " + std::to_string(outlines) + " 0 R /PageMode /UseOutlines";
  Put(c + " >>\nendobj\n");

  const int infoObject = Reserve();
  Begin(infoObject);
  std::string d = "<< /Title " + PdfTextString(info.title) + " /Creator " + PdfTextString(info.creator) +
                  " /Producer " + PdfTextString(info.creator);
  if (!info.date.empty()) d += " /CreationDate (" + info.date + ")";
  Put(d + " >>\nendobj\n");

  // Taken before the table's first byte, since startxref must give the place of the word xref.
  // Every object has to be reserved and written by now: the table covers the numbers below next_.
  const std::uint64_t xref = offset_;
  std::string table = "xref\n0 " + std::to_string(next_) + "\n0000000000 65535 f \n";
  for (int i = 1; i < next_; ++i) {
    char line[24];
    // Readers find an entry by multiplying its number, so each must be exactly 20 bytes: ten
    // digits, a space, five digits, a space, n, a space and a line feed.
    std::snprintf(line, sizeof line, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(static_cast<std::size_t>(i) < offsets_.size() ? offsets_[static_cast<std::size_t>(i)] : 0));
    table += line;
  }
  Put(table);
  // Size is one more than the highest object number, because object 0 counts too.
  Put("trailer\n<< /Size " + std::to_string(next_) + " /Root " + std::to_string(catalog) + " 0 R /Info " +
      std::to_string(infoObject) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  return ok_;
}

}  // namespace rxm
