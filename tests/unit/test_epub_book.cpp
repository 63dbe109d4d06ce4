// The EPUB's files (package, navigation, content split) and its ZIP container read back with zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>

#include "epub/EpubBook.h"
#include "epub/Notation.h"
#include "epub/Zip.h"

namespace rxm {
namespace {

const BookInfo kInfo{"題名 & <副題>", "著者", "urn:uuid:12345678-1234-4123-8123-123456789abc", "2027-01-01T00:00:00Z"};

// Loses the order of the files, so tests that care about order or the compress flag use the vector
// itself.
std::map<std::string, std::string> FilesOf(const std::vector<BookFile>& files) {
  std::map<std::string, std::string> m;
  for (const BookFile& f : files) m[f.name] = f.bytes;
  return m;
}

bool IsContentFile(const BookFile& f) { return f.name.starts_with("EPUB/p") && f.name.ends_with(".xhtml"); }

// The search resumes one byte after each match, so overlapping occurrences would count separately.
std::size_t Count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(EpubBook, PackageIsVerticalJapaneseRightToLeft) {
  const auto files = MakeBook(ParseNotation("本文"), kInfo);
  // The six are mimetype, container.xml, package.opf, nav.xhtml, style.css and one content file.
  // The assertion also guards the indexing below.
  ASSERT_GE(files.size(), 6u);
  EXPECT_EQ(files[0].name, "mimetype");
  EXPECT_EQ(files[0].bytes, "application/epub+zip");
  // EPUB readers recognise the container by this entry, so it has to come first and be stored
  // uncompressed.
  EXPECT_FALSE(files[0].compress);
  // Not const, so that operator[] gives an empty string for an absent file and the find fails as
  // an ordinary expectation.
  auto m = FilesOf(files);
  const std::string& opf = m["EPUB/package.opf"];
  EXPECT_NE(opf.find("<spine page-progression-direction=\"rtl\">"), std::string::npos);
  EXPECT_NE(opf.find("<dc:language>ja</dc:language>"), std::string::npos);
  EXPECT_NE(opf.find("<dc:title>題名 &amp; &lt;副題&gt;</dc:title>"), std::string::npos);
  EXPECT_NE(opf.find("<dc:creator>著者</dc:creator>"), std::string::npos);
  EXPECT_NE(opf.find("properties=\"nav\""), std::string::npos);
  EXPECT_NE(m["EPUB/style.css"].find("writing-mode: vertical-rl"), std::string::npos);
  EXPECT_NE(m["EPUB/p0001.xhtml"].find("<p>本文</p>"), std::string::npos);
  EXPECT_NE(m["META-INF/container.xml"].find("full-path=\"EPUB/package.opf\""), std::string::npos);
}

TEST(EpubBook, NoAuthorNoCreator) {
  BookInfo info = kInfo;
  info.author.clear();
  EXPECT_EQ(FilesOf(MakeBook(ParseNotation("本文"), info))["EPUB/package.opf"].find("dc:creator"), std::string::npos);
}

TEST(EpubBook, ContentFilesBeginAtHeadingsAndPageBreaks) {
  // Four files result: the foreword; the large heading with the middle heading and text right
  // after it; the text after the page break; and the last middle heading, which starts a file
  // without any break before it.
  const auto m = FilesOf(MakeBook(ParseNotation("前書き\n"
                                                "第一章［＃「第一章」は大見出し］\n"
                                                "一［＃「一」は中見出し］\n"
                                                "本文\n"
                                                "［＃改ページ］\n"
                                                "続き\n"
                                                "二［＃「二」は中見出し］\n"
                                                "終わり\n"),
                                  kInfo));
  ASSERT_EQ(m.count("EPUB/p0004.xhtml"), 1u);
  EXPECT_EQ(m.count("EPUB/p0005.xhtml"), 0u);
  EXPECT_NE(m.at("EPUB/p0001.xhtml").find("前書き"), std::string::npos);
  // A run of headings shares a file.
  EXPECT_NE(m.at("EPUB/p0002.xhtml").find("<h1 id=\"heading-1\">第一章</h1>\n<h2 id=\"heading-2\">一</h2>\n<p>本文</p>"),
            std::string::npos);
  EXPECT_NE(m.at("EPUB/p0003.xhtml").find("<p>続き</p>"), std::string::npos);
  EXPECT_NE(m.at("EPUB/p0004.xhtml").find("<h2 id=\"heading-3\">二</h2>"), std::string::npos);
  // The spine lists one item for each content file; the navigation is not among them.
  EXPECT_EQ(Count(m.at("EPUB/package.opf"), "<itemref "), 4u);
  // The navigation nests the middle headings under the large one before them.
  const std::string& nav = m.at("EPUB/nav.xhtml");
  // Nesting follows heading levels and not files: heading-3 lives in p0004 but still hangs under
  // heading-1 of p0002.
  EXPECT_NE(nav.find("<ol>\n<li><a href=\"p0002.xhtml#heading-1\">第一章</a>\n<ol>\n"
                     "<li><a href=\"p0002.xhtml#heading-2\">一</a></li>\n"
                     "<li><a href=\"p0004.xhtml#heading-3\">二</a></li>\n</ol>\n</li>\n</ol>"),
            std::string::npos)
      << nav;
}

TEST(EpubBook, NavigationOfHeadingsOutOfOrder) {
  // Starts with a small heading that has no parent, then puts a small one directly under the large
  // one, skipping a level. The small and the middle heading after it must become siblings in one
  // list, with every tag still closed.
  const auto nav = FilesOf(MakeBook(ParseNotation("小［＃「小」は小見出し］\n大［＃「大」は大見出し］\n"
                                                  "小2［＃「小2」は小見出し］\n中［＃「中」は中見出し］"),
                                    kInfo))["EPUB/nav.xhtml"];
  EXPECT_EQ(Count(nav, "<li>"), 4u);
  EXPECT_EQ(Count(nav, "<li>"), Count(nav, "</li>"));
  EXPECT_EQ(Count(nav, "<ol>"), Count(nav, "</ol>"));
  EXPECT_NE(nav.find("大</a>\n<ol>\n<li><a href=\"p0001.xhtml#heading-3\">小2</a></li>\n<li><a"), std::string::npos)
      << nav;
}

TEST(EpubBook, NavigationLinksAlwaysHaveText) {
  // Both annotations cover only a space. The first link falls back to the rest of its line,
  // trimmed to "a"; the second line is all blanks, so a fixed word stands in.
  const auto nav = FilesOf(MakeBook(ParseNotation("a ［＃「 」は大見出し］\n \t［＃「 」は中見出し］"), kInfo))["EPUB/nav.xhtml"];
  EXPECT_NE(nav.find("#heading-1\">a</a>"), std::string::npos) << nav;
  EXPECT_NE(nav.find("#heading-2\">見出し</a>"), std::string::npos) << nav;
}

TEST(EpubBook, WithoutHeadingsTheNavigationNamesTheStart) {
  const auto nav = FilesOf(MakeBook(ParseNotation("本文"), kInfo))["EPUB/nav.xhtml"];
  // The only link is to the first content file, labelled with the escaped book title.
  EXPECT_NE(nav.find("<li><a href=\"p0001.xhtml\">題名 &amp; &lt;副題&gt;</a></li>"), std::string::npos) << nav;
}

TEST(EpubBook, LongTextIsSplitNearTheSize) {
  std::string text;
  // Each line is 8 characters of 3 bytes plus 8 bytes of paragraph tags and newline, so 32 bytes,
  // and 30000 of them make 960000.
  for (int i = 0; i < 30000; ++i) text += "一行の文章です。\n";  // about 960 KB of XHTML
  const auto files = MakeBook(ParseNotation(text), kInfo);
  std::size_t contents = 0;
  for (const BookFile& f : files) {
    if (!IsContentFile(f)) continue;
    ++contents;
    // A file may run past kContentFileSize, but by less than 1024 bytes.
    EXPECT_LT(f.bytes.size(), kContentFileSize + 1024) << f.name;
  }
  // Ten or eleven files put the average at roughly 87 to 96 KB of paragraphs, so the splitter
  // neither cuts too early nor leaves many small files.
  EXPECT_GE(contents, 10u);
  EXPECT_LE(contents, 11u);
}

TEST(EpubBook, PageBreaksPastTheLimitStayInTheLastFile) {
  std::string text;
  // Makes kMaxContentFiles + 5 pages. All files but the last take one page each, which leaves 6
  // for the last; the break at the very end adds no further page text.
  for (std::size_t i = 0; i < kMaxContentFiles + 5; ++i) text += "頁\n［＃改ページ］\n";
  const auto files = MakeBook(ParseNotation(text), kInfo);
  std::size_t contents = 0;
  for (const BookFile& f : files) contents += IsContentFile(f) ? 1 : 0;
  EXPECT_EQ(contents, kMaxContentFiles);
  // Relies on content files coming at the end of the vector, so back() is the last page file.
  EXPECT_EQ(Count(files.back().bytes, "<p>頁</p>"), 6u);
  // A book at the limit must still fit the archive, so every Add has to succeed.
  ZipArchive zip(0);
  for (const BookFile& f : files) ASSERT_TRUE(zip.Add(f.name, f.bytes, f.compress));
}

TEST(EpubBook, IndentsGetTheirClasses) {
  // The full-width digits of the notation come out as ASCII in the class names. In vertical text a
  // line begins at the top, so the indent is a top margin.
  auto m = FilesOf(MakeBook(ParseNotation("［＃３字下げ］本文\n［＃１字下げ］二"), kInfo));
  EXPECT_NE(m["EPUB/p0001.xhtml"].find("<p class=\"indent-3\">本文</p>"), std::string::npos);
  EXPECT_NE(m["EPUB/style.css"].find(".indent-3 { margin-top: 3em; }"), std::string::npos);
  EXPECT_NE(m["EPUB/style.css"].find(".indent-1 { margin-top: 1em; }"), std::string::npos);
}

TEST(EpubBook, EmptyTextStillMakesOnePage) {
  const auto m = FilesOf(MakeBook(ParseNotation(""), kInfo));
  EXPECT_NE(m.at("EPUB/p0001.xhtml").find("<body>\n<p><br/></p>"), std::string::npos);
}

// A minimal reader of what ZipArchive writes: the central directory, each entry inflated.
struct ZipEntry {
  std::string name;
  // 0 is stored and 8 is deflated; ReadZip treats any value but 0 as deflated.
  std::uint16_t method;
  std::string bytes;
  std::size_t localOffset;
};

// Reads a little-endian number of up to 4 bytes, going from the highest byte down: 50 4B 03 04
// gives 0x04034B50. The cast to unsigned char keeps bytes above 0x7F from being sign-extended.
std::uint32_t Get(const std::string& z, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(z[at + i]);
  return v;
}

std::vector<ZipEntry> ReadZip(const std::string& z) {
  std::vector<ZipEntry> entries;
  // The end record is 22 bytes when the archive has no comment, so it is taken straight from the
  // tail instead of being searched for.
  const std::size_t end = z.size() - 22;
  EXPECT_EQ(Get(z, end, 4), 0x06054B50u);
  const std::size_t count = Get(z, end + 10, 2);
  std::size_t at = Get(z, end + 16, 4);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Get(z, at, 4), 0x02014B50u);
    ZipEntry e;
    e.method = static_cast<std::uint16_t>(Get(z, at + 10, 2));
    const std::uint32_t crc = Get(z, at + 16, 4), packed = Get(z, at + 20, 4), size = Get(z, at + 24, 4);
    const std::size_t nameLength = Get(z, at + 28, 2);
    e.localOffset = Get(z, at + 42, 4);
    e.name = z.substr(at + 46, nameLength);
    const std::size_t local = e.localOffset;
    EXPECT_EQ(Get(z, local, 4), 0x04034B50u);
    // The local header has 30 fixed bytes and then its own name and extra field. Their lengths are
    // read here again because the extra field may differ from the one in the central directory.
    const std::size_t data = local + 30 + Get(z, local + 26, 2) + Get(z, local + 28, 2);
    if (e.method == 0) {
      e.bytes = z.substr(data, packed);
    } else {
      e.bytes.resize(size);
      z_stream s{};
      // Negative window bits select raw deflate, since ZIP entries carry no zlib header or
      // checksum.
      inflateInit2(&s, -MAX_WBITS);
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + data));
      s.avail_in = packed;
      s.next_out = reinterpret_cast<Bytef*>(e.bytes.data());
      s.avail_out = size;
      // The output buffer is exactly the recorded size, so Z_STREAM_END also shows that the stream
      // does not inflate to more than that.
      EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
      inflateEnd(&s);
    }
    // ZIP keeps the CRC of the uncompressed bytes, so one check serves both methods.
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())), crc);
    entries.push_back(e);
    // The next record follows 46 fixed bytes, the name, the extra field and the comment.
    at += 46 + nameLength + Get(z, at + 30, 2) + Get(z, at + 32, 2);
  }
  return entries;
}

TEST(Zip, MimetypeFirstAndStoredTheRestDeflatedWhenSmaller) {
  ZipArchive zip(1798761600);  // 2027-01-01
  const std::string big(5000, 'a');
  ASSERT_TRUE(zip.Add("mimetype", "application/epub+zip", false));
  ASSERT_TRUE(zip.Add("big.txt", big, true));
  ASSERT_TRUE(zip.Add("tiny", "x", true));
  ASSERT_TRUE(zip.Add("empty", "", true));
  std::string z;
  ASSERT_TRUE(zip.Finish(z));
  // The container's signature: the mimetype's name and content at fixed places of the first header.
  EXPECT_EQ(z.substr(0, 4), std::string("PK\x03\x04", 4));
  // The name starts after the 30 fixed bytes and the content follows at once, 8 + 20 = 28 bytes.
  // An extra field in this header would push the content away.
  EXPECT_EQ(z.substr(30, 28), "mimetypeapplication/epub+zip");
  const auto entries = ReadZip(z);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].method, 0);
  EXPECT_EQ(entries[0].localOffset, 0u);
  EXPECT_EQ(entries[1].method, 8);
  EXPECT_EQ(entries[1].bytes, big);
  EXPECT_EQ(entries[2].method, 0);  // deflating one byte makes it longer
  EXPECT_EQ(entries[2].bytes, "x");
  EXPECT_EQ(entries[3].bytes, "");
  // 2027-01-01 00:00:00 as an MS-DOS date.
  EXPECT_EQ(Get(z, 12, 2), static_cast<std::uint32_t>((2027 - 1980) << 9 | 1 << 5 | 1));
}

// Comparing by index checks that the archive keeps the order of the files as well as their names
// and bytes.
TEST(Zip, ABookReadsBack) {
  const auto files = MakeBook(ParseNotation("｜青空《あおぞら》\n［＃改ページ］\n次"), kInfo);
  ZipArchive zip(0);
  for (const BookFile& f : files) ASSERT_TRUE(zip.Add(f.name, f.bytes, f.compress));
  std::string z;
  ASSERT_TRUE(zip.Finish(z));
  const auto entries = ReadZip(z);
  ASSERT_EQ(entries.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(entries[i].name, files[i].name);
    EXPECT_EQ(entries[i].bytes, files[i].bytes);
  }
}

}  // namespace
}  // namespace rxm
