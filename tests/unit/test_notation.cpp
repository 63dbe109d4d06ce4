// The Aozora Bunko notation read into blocks and written as XHTML: one table of typed lines and what they become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "epub/Markup.h"
#include "epub/Notation.h"

namespace rxm {
namespace {

// The blocks as one line: a paragraph as its XHTML, a heading as "hN:" and its XHTML, a page break as "//",
// an indent as "N>"; blocks separated by " | ".
std::string Render(const NotatedText& t) {
  // The separator depends on text already written, not on a count of blocks, so a blank first
  // paragraph leaves no trace in the string. Comparing the number of blocks, as
  // EmptyTextHasNoBlocks does, is what tells it from no block at all.
  std::string out;
  for (const Block& b : t.blocks) {
    if (!out.empty()) out += " | ";
    // The continue skips the indent and the inline text, so the table cannot show either of them
    // on a page break.
    if (b.kind == BlockKind::PageBreak) {
      out += "//";
      continue;
    }
    if (b.indent) out += std::to_string(b.indent) + ">";
    // The label is printed beside the inline XHTML, so a heading row checks both: an indent of 2
    // and a level 2 heading on 春 give "2>h2(春):春", first the label, then the inline text.
    if (b.kind == BlockKind::Heading) out += "h" + std::to_string(b.level) + "(" + b.label + "):";
    AppendInline(out, b);
  }
  return out;
}

struct Case {
  const char* what;
  const char* typed;
  const char* xhtml;
  // Compared whole and in order: {} claims that no note failed, and two failures on one line would
  // need its number twice.
  std::vector<std::size_t> problemLines;  // the lines of the notes that had no effect
};

// Markup cannot cross a ruby's edge, so a span that would is written in two pieces: 都へ after the
// base 東京都 gives one span round 都 inside the ruby and a second round へ behind it. Literals such as
// "a\x01" "b" are split because a hex escape takes all the hex digits that follow; joined, it
// would be the single character 0x1B.
const Case kCases[] = {
    // Ruby.
    {"ruby after a bar", "｜青空《あおぞら》文庫", "<ruby>青空<rt>あおぞら</rt></ruby>文庫", {}},
    {"ruby on the run of kanji", "私は漢字《かんじ》です", "私は<ruby>漢字<rt>かんじ</rt></ruby>です", {}},
    {"the run takes 々", "人々《ひとびと》", "<ruby>人々<rt>ひとびと</rt></ruby>", {}},
    {"the bar overrides the run", "東｜京都《きょうと》", "東<ruby>京都<rt>きょうと</rt></ruby>", {}},
    {"two rubies in a row", "漢《かん》字《じ》", "<ruby>漢<rt>かん</rt></ruby><ruby>字<rt>じ</rt></ruby>", {}},
    {"a reading with no base stays text", "《かな》だけ", "《かな》だけ", {}},
    {"kana is no base", "ひらがな《かな》", "ひらがな《かな》", {}},
    {"a bar with no reading stays text", "｜だけ｜", "｜だけ｜", {}},
    {"the later of two bars takes the reading", "｜甲｜乙《おつ》", "｜甲<ruby>乙<rt>おつ</rt></ruby>", {}},
    {"a bar right before the reading stays text", "｜《かな》", "｜《かな》", {}},
    {"an empty reading stays text", "漢字《》", "漢字《》", {}},
    {"an open reading stays text", "漢字《かん", "漢字《かん", {}},
    {"ruby on half-width text after a bar", "｜abc《えーびーしー》", "<ruby>abc<rt>えーびーしー</rt></ruby>", {}},
    {"half-width text without a bar is no base", "abc《えー》", "abc《えー》", {}},
    {"digits under ruby stand upright", "｜12《じゅうに》", "<ruby><span class=\"tcy\">12</span><rt>じゅうに</rt></ruby>", {}},
    // Emphasis and sidelines.
    {"sesame dots", "猫が好き［＃「好き」に傍点］", "猫が<span class=\"sesame\">好き</span>", {}},
    {"a sideline", "言葉［＃「言葉」に傍線］", "<span class=\"sideline\">言葉</span>", {}},
    {"a target twice: the one before the note", "猫と猫［＃「猫」に傍点］と猫",
     "猫と<span class=\"sesame\">猫</span>と猫", {}},
    {"brackets inside the target", "「猫」だ［＃「「猫」」に傍点］", "<span class=\"sesame\">「猫」</span>だ", {}},
    {"a target not before the note", "猫［＃「犬」に傍点］", "猫", {1}},
    {"a target after the note is not taken", "［＃「猫」に傍点］猫", "猫", {1}},
    {"emphasis around a ruby", "漢字《かんじ》です［＃「漢字です」に傍点］",
     "<span class=\"sesame\"><ruby>漢字<rt>かんじ</rt></ruby>です</span>", {}},
    {"emphasis crossing a ruby is cut at its end", "東京都《とうきょうと》へ［＃「都へ」に傍点］",
     "<ruby>東京<span class=\"sesame\">都</span><rt>とうきょうと</rt></ruby><span class=\"sesame\">へ</span>", {}},
    {"crossing emphasis and sideline", "あいうえ［＃「あいう」に傍点］［＃「いうえ」に傍線］",
     "<span class=\"sesame\">あ<span class=\"sideline\">いう</span></span><span class=\"sideline\">え</span>", {}},
    // Upright pairs.
    {"upright by note", "ＡＢ型［＃「ＡＢ」は縦中横］", "<span class=\"tcy\">ＡＢ</span>型", {}},
    {"one and two digits by themselves", "12月3日", "<span class=\"tcy\">12</span>月<span class=\"tcy\">3</span>日", {}},
    {"three digits lie", "2027年", "2027年", {}},
    {"digits in a word lie", "A4判と1.5倍", "A4判と1.5倍", {}},
    {"paired marks by themselves", "え!!本当?!まさか!?",
     "え<span class=\"tcy\">!!</span>本当<span class=\"tcy\">?!</span>まさか<span class=\"tcy\">!?</span>", {}},
    {"three marks and single marks lie", "!!! ?? !", "!!! ?? !", {}},
    {"full-width marks stay as they are", "本当！？", "本当！？", {}},
    {"a note's upright run is not marked twice", "123［＃「123」は縦中横］", "<span class=\"tcy\">123</span>", {}},
    // Breaks, indents, headings.
    {"a page break between lines of text", "前［＃改ページ］後", "前 | // | 後", {}},
    {"a page break alone leaves no blank line", "前\n［＃改ページ］\n後", "前 | // | 後", {}},
    {"an indent in full-width digits", "［＃３字下げ］本文", "3>本文", {}},
    {"an indent in kanji numerals", "［＃十二字下げ］本文", "12>本文", {}},
    {"an indent only at the line's start", "本［＃２字下げ］文", "本文", {1}},
    {"an indent beyond reason", "［＃１００字下げ］本文", "本文", {1}},
    {"a large heading", "第一章［＃「第一章」は大見出し］", "h1(第一章):第一章", {}},
    {"an indented middle heading", "［＃２字下げ］春［＃「春」は中見出し］", "2>h2(春):春", {}},
    {"a small heading", "一［＃「一」は小見出し］", "h3(一):一", {}},
    // Unknown and unfinished notes, lines.
    {"an unknown note is left out and told", "前［＃ここで字上げ終わり］後", "前後", {1}},
    {"nested brackets close the note", "本［＃注［一］の通り］だ", "本だ", {1}},
    {"a note open at the line's end stays text", "前［＃改ペ\nージ］後", "前［＃改ペ | ージ］後", {1}},
    {"a reading open at the line's end stays text", "漢字《かん\nじ》", "漢字《かん | じ》", {}},
    {"a bracket without the mark is text", "［注］", "［注］", {}},
    {"blank lines stay", "あ\n\nい\n", "あ |  | い", {}},
    {"a CR before the line end goes", "あ\r\nい", "あ | い", {}},
    {"problems name their line", "あ\nい［＃謎］\nう［＃謎］", "あ | い | う", {2, 3}},
    {"XML's own characters are escaped", "a<b&c>\"", "a&lt;b&amp;c&gt;&quot;", {}},
    {"control characters cannot stand in XML", "a\x01" "b", "a\xEF\xBF\xBD" "b", {}},
    {"ill-formed UTF-8 becomes U+FFFD", "a\xFF" "b", "a\xEF\xBF\xBD" "b", {}},
};

// The trace names the row in a failure message, and EXPECT rather than ASSERT lets the remaining
// rows run after one has failed.
TEST(Notation, TableOfCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const NotatedText t = ParseNotation(c.typed);
    EXPECT_EQ(Render(t), c.xhtml);
    std::vector<std::size_t> lines;
    for (const NoteProblem& p : t.problems) lines.push_back(p.line);
    EXPECT_EQ(lines, c.problemLines);
  }
}

// Takes three different failures, one a line: an unknown note, a target that does not stand before
// its note, and a note still open when the text ends. The table compares line numbers; here the
// text and the reason are checked.
TEST(Notation, ProblemsKeepTheNoteAsTyped) {
  const NotatedText t = ParseNotation("前［＃ここから２字下げ］後\n猫［＃「犬」に傍点］\n［＃未完");
  // An ASSERT, since the indexing below would run past the end if a problem were missing.
  ASSERT_EQ(t.problems.size(), 3u);
  EXPECT_EQ(t.problems[0].text, "［＃ここから２字下げ］");
  EXPECT_EQ(t.problems[1].text, "［＃「犬」に傍点］");
  // With no closing bracket, the problem's text runs from the opening bracket to the end of the
  // line.
  EXPECT_EQ(t.problems[2].text, "［＃未完");
  for (const NoteProblem& p : t.problems) EXPECT_FALSE(p.reason.empty());
}

TEST(Notation, EmptyTextHasNoBlocks) {
  EXPECT_TRUE(ParseNotation("").blocks.empty());
  // A newline ends a line and does not open another, so one newline is one blank paragraph, not
  // two.
  EXPECT_EQ(ParseNotation("\n").blocks.size(), 1u);
}

TEST(Notation, BlocksKnowTheirLines) {
  const NotatedText t = ParseNotation("あ\n\n［＃改ページ］\nい");
  ASSERT_EQ(t.blocks.size(), 4u);
  EXPECT_EQ(t.blocks[0].line, 1u);
  EXPECT_EQ(t.blocks[1].line, 2u);
  EXPECT_EQ(t.blocks[2].line, 3u);
  EXPECT_EQ(t.blocks[3].line, 4u);
}

}  // namespace
}  // namespace rxm
