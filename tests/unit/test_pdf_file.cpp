// The PDF syntax writer: numbers, text runs in one piece, a cross-reference that finds every object, the
// outline and the metadata, a failed write told.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "print/PdfContent.h"
#include "print/PdfFile.h"

using namespace rxm;

TEST(PdfFile, NumbersHaveAtMostThreeDecimals) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{0, "0"}, {1, "1"}, {-1.5, "-1.5"}, {0.0004, "0"}, {12.3456, "12.346"}, {-0.25, "-0.25"},
               {1000.1, "1000.1"}};
  for (const auto& c : cases) {
    std::string s;
    AppendPdfNumber(s, c.v);
    EXPECT_EQ(s, c.text) << c.v;
  }
}

// A vertical line is one text object: one text matrix, the glyphs in order, the usual gap as character
// spacing and an adjustment only where a glyph is off it; a glyph beside the pen's line starts a new line.
TEST(PdfFile, AVerticalLineIsOneRun) {
  PdfContent content;
  const PdfGlyph line[] = {{1, 10, 100, -10}, {2, 10, 80, -10}, {3, 10, 60, -10}, {4, 10, 41, -10}, {5, 12, 20, -10}};
  content.Text("F0V", 10, PdfFrame{}, true, 0, line);
  const std::string& s = content.Bytes();
  EXPECT_EQ(s,
            "BT\n/F0V 10 Tf\n-10 Tc\n1 0 0 1 10 100 Tm [<0001><0002><0003>-100<0004>] TJ\n"
            "1 0 0 1 12 20 Tm [<0005>] TJ\nET\n");
}

// The cross-reference table points at each object's "N 0 obj".
void ExpectEveryObjectFound(const std::string& out) {
  const std::size_t xref = out.rfind("\nxref\n");
  ASSERT_NE(xref, std::string::npos);
  std::smatch m;
  const std::string tail = out.substr(xref + 1);
  ASSERT_TRUE(std::regex_search(tail, m, std::regex("xref\n0 (\\d+)\n")));
  const int count = std::stoi(m[1]);
  for (int n = 1; n < count; ++n) {
    const std::size_t at = std::stoull(tail.substr(m[0].length() + 20 * static_cast<std::size_t>(n), 10));
    EXPECT_EQ(out.compare(at, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0) << n;
  }
}

TEST(PdfFile, TheCrossReferenceFindsEveryObjectAndTheOutlineIsInOrder) {
  std::string out;
  PdfFile file([&out](std::string_view b) { out += b; return true; }, 1, 6);
  PdfContent page;
  page.Stroke(0, 0, 10, 10, 1, 0);
  ASSERT_TRUE(file.AddPage(842, 595, page.Bytes()));
  file.AddOutline("栞 1 — 0001", 0);
  ASSERT_TRUE(file.AddPage(842, 595, page.Bytes()));
  file.AddOutline("栞 2 — 0002", 1);
  PdfFontUse use;
  use.glyphs[7].text = U"あ";
  ASSERT_TRUE(file.Finish({"題.rxm", "ja", "rxmwin", ""}, {PdfFontProgram{}}, {use}));
  ExpectEveryObjectFound(out);
  EXPECT_NE(out.find("/Count 2 >>"), std::string::npos);
  // 栞 1 — 0001 as UTF-16BE, before the second.
  const std::size_t first = out.find(PdfTextString("栞 1 — 0001"));
  EXPECT_NE(first, std::string::npos);
  EXPECT_LT(first, out.find(PdfTextString("栞 2 — 0002")));
  EXPECT_EQ(PdfTextString("栞 1"), "<FEFF681E00200031>");
  EXPECT_NE(out.find("/Lang (ja)"), std::string::npos);
  EXPECT_NE(out.find("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">題.rxm</rdf:li>"), std::string::npos);
}

TEST(PdfFile, AFailedWriteIsTold) {
  int writes = 0;
  PdfFile file([&writes](std::string_view) { return ++writes < 3; }, 1, 6);
  file.AddPage(100, 100, "");
  file.AddPage(100, 100, "");
  EXPECT_FALSE(file.Finish({"t", "ja", "rxmwin", ""}, {}, {}));
}

// Each kind of program is embedded as the font its outlines make, its glyphs found the way its codes were
// written: a TrueType program's by id, a CFF program's by CID (through a CID-keyed program's own charset).
TEST(PdfFile, EachKindOfProgramIsEmbeddedAsItsFont) {
  using Outlines = PdfFontProgram::Outlines;
  const struct {
    Outlines outlines;
    const char* cidFont;
    const char* file;
    const char* program;
  } cases[] = {
      {Outlines::TrueType, "/Subtype /CIDFontType2", "/FontFile2 ", "/Length1 4 "},
      {Outlines::OpenTypeCff, "/Subtype /CIDFontType0", "/FontFile3 ", "/Subtype /OpenType "},
      {Outlines::CidCff, "/Subtype /CIDFontType0", "/FontFile3 ", "/Subtype /CIDFontType0C "},
  };
  for (const auto& c : cases) {
    std::string out;
    PdfFile file([&out](std::string_view b) { out += b; return true; }, 1, 6);
    ASSERT_TRUE(file.AddPage(100, 100, ""));
    PdfFontProgram program;
    program.outlines = c.outlines;
    program.data = "prog";
    PdfFontUse use;
    use.glyphs[300].text = U"猫";
    ASSERT_TRUE(file.Finish({"t", "ja", "rxmwin", ""}, {program}, {use}));
    EXPECT_NE(out.find(std::string(c.cidFont) + " /BaseFont"), std::string::npos) << c.program;
    EXPECT_EQ(out.find("/CIDToGIDMap /Identity") != std::string::npos, c.outlines == Outlines::TrueType) << c.program;
    EXPECT_NE(out.find(c.file), std::string::npos) << c.program;
    EXPECT_NE(out.find(std::string("<<") + " " + c.program), std::string::npos) << c.program;
    // The code is the one the content showed, in the widths too.
    EXPECT_NE(out.find("/W [300 [0] ]"), std::string::npos) << c.program;
  }
}

// A face nothing was drawn with is no font of the file: the pages' resources name only the fonts that drew,
// and the objects kept for the other are empty, still found by the cross-reference.
TEST(PdfFile, AFaceNothingWasDrawnWithIsLeftOut) {
  std::string out;
  PdfFile file([&out](std::string_view b) { out += b; return true; }, 2, 6);
  PdfContent page;
  const PdfGlyph glyph[] = {{7, 10, 100, -10}};
  page.Text(PdfFile::FontName(1, true), 10, PdfFrame{}, true, 0, glyph);
  ASSERT_TRUE(file.AddPage(100, 100, page.Bytes()));
  ASSERT_TRUE(file.AddPage(100, 100, page.Bytes()));
  PdfFontProgram program;
  program.data = "prog";
  PdfFontUse unused, drew;
  drew.glyphs[7].text = U"猫";
  ASSERT_TRUE(file.Finish({"t", "ja", "rxmwin", ""}, {PdfFontProgram{}, program}, {unused, drew}));
  ExpectEveryObjectFound(out);
  EXPECT_EQ(out.find("/F0H"), std::string::npos);
  EXPECT_EQ(out.find("/F0V"), std::string::npos);
  EXPECT_NE(out.find("/F1V"), std::string::npos);
  EXPECT_EQ(out.find("/Type /FontDescriptor"), out.rfind("/Type /FontDescriptor"));
  EXPECT_NE(out.find("/Type /FontDescriptor"), std::string::npos);
}
