// A PDF file written as it goes: pages as they are drawn, then the fonts, the outline and the metadata.
// The text is searchable: every font is a CID font, its codes the glyph ids of a TrueType program or the
// CIDs of a CFF one, with a map from each glyph drawn back to the characters it was shaped from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rxm {

// What a page draws with one embedded face: its glyphs, their widths and characters, and the vertical
// metrics of those it shows in a vertical run.
struct PdfFontUse {
  struct Glyph {
    std::uint16_t id = 0;   // the glyph's id in the face
    double width = 0;       // horizontal advance, thousandths of the size
    std::u32string text;    // the characters it shows
    bool vertical = false;  // shown in a vertical run: the three below hold
    double w1 = -1000;      // vertical advance (down is negative)
    double vx = 0;          // from the glyph's horizontal origin to its vertical one
    double vy = 0;
  };
  std::map<std::uint16_t, Glyph> glyphs;  // by the code the content shows it by
};

// An embedded face, a subset: a TrueType program or a name-keyed CFF one in OpenType (both keeping the glyph
// ids), or a bare CID-keyed CFF program (keeping each glyph's CID), and what its descriptor says.
struct PdfFontProgram {
  enum class Outlines { TrueType, OpenTypeCff, CidCff };
  Outlines outlines = Outlines::TrueType;
  std::string data;
  std::string postScriptName;
  int unitsPerEm = 1000;
  int ascent = 880, descent = -120;
  int bbox[4] = {0, -120, 1000, 880};
};

struct PdfInfo {
  std::string title;     // UTF-8
  std::string language;  // BCP 47, "ja"
  std::string creator;   // the program
  std::string date;      // PDF date "D:YYYYMMDDHHmmSSZ", or empty
};

class PdfFile {
 public:
  // Writes through sink (false: the bytes did not go); streams are deflated at compression level.
  using Sink = std::function<bool(std::string_view)>;
  PdfFile(Sink sink, int fonts, int compression);

  // The resource name of font n in vertical or horizontal writing.
  static std::string FontName(int n, bool vertical);

  // One page width by height points with content; false once a write failed.
  bool AddPage(double width, double height, const std::string& content);
  // An outline item at the end of the outline, opening page (0-based) at its top.
  void AddOutline(const std::string& title, int page);
  int Pages() const { return static_cast<int>(pages_.size()); }
  // The fonts (one program and use per font; a font whose use drew no glyph is left out), the pages'
  // resources, the outline, the metadata and the trailer.
  bool Finish(const PdfInfo& info, const std::vector<PdfFontProgram>& programs,
              const std::vector<PdfFontUse>& uses);

 private:
  int Reserve() { return next_++; }
  bool Begin(int object);
  bool Put(std::string_view bytes);
  bool Stream(int object, const std::string& dict, std::string_view data, bool deflate);
  bool WriteFont(int n, const PdfFontProgram& program, const PdfFontUse& use);

  Sink sink_;
  int compression_;
  bool ok_ = true;
  std::uint64_t offset_ = 0;
  int next_ = 1;
  std::vector<std::uint64_t> offsets_;  // by object number
  int pagesObject_;
  int fontBase_;  // font n: fontBase_ + 6 n ... (Type0 H, Type0 V, CIDFont, descriptor, program, ToUnicode)
  int fonts_;
  int gstate_;
  int resources_;  // the pages' one resource dictionary
  struct Page {
    int object;
    double height;
  };
  std::vector<Page> pages_;
  std::vector<std::pair<std::string, int>> outline_;
};

// text as a PDF text string: UTF-16BE with its byte order mark, in hex.
std::string PdfTextString(std::string_view utf8);

}  // namespace rxm
