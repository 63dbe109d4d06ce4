/*
 * Checks the label formatters and the figures that ReadInformation collects for display. The
 * formatters are tested on plain numbers first, then the same formats are expected in the
 * collected values. Those tests set lastPos, the index of the last used cell, directly and expect
 * the cell, byte and page counts to follow from it, and the displayed page to be unchanged
 * afterwards.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "EditorFixture.h"
#include "TestShell.h"
#include "app/Information.h"
#include "app/LabelFormats.h"

namespace rxm {
namespace {

using test::TestShell;

TEST(LabelFormats, ThousandsSeparatorsAndNoDecimals) {
  const struct {
    std::int64_t n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {262144, "262,144"},
      {1048576, "1,048,576"},
      {2097152, "2,097,152"},
      {-1234, "-1,234"},
      {1000000000000, "1,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithThousands(c.n), c.text) << c.n;
}

// Four digits are a minimum, not a limit: 12 is padded to 0012, while 12345 keeps its five digits.
TEST(LabelFormats, PageCountHasAtLeastFourDigits) {
  const struct {
    std::int32_t n;
    const char* text;
  } cases[] = {{0, "0000"}, {1, "0001"}, {12, "0012"}, {9999, "9999"}, {12345, "12345"}};
  for (const auto& c : cases) EXPECT_EQ(PageCountText(c.n), c.text) << c.n;
}

TEST(LabelFormats, DateTimeInLocalTimeOrAPlaceholder) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  t.tm_isdst = -1;
  const std::int64_t secs = std::mktime(&t);
  // mktime reads the fields as local time, so the same fields come back in whatever time zone the
  // test runs.
  EXPECT_EQ(DateTimeText(secs), "2024-03-05 07:08:09");
  EXPECT_EQ(DateTimeText(-1), kUnknownTime);
}

TEST(Information, EmptyTextShowsZeroesAndNoPage) {
  TestShell shell;
  auto ed = test::MakeEditor(shell, 262144);
  ed->AttachWindow(&shell, &shell);
  // The value that DateTimeText turns into the placeholder expected below.
  ed->env.programFileTime = -1;
  const InformationValues v = ReadInformation(*ed);
  EXPECT_EQ(v.capacity, "262,144");
  EXPECT_EQ(v.bytesInUse, "0");
  EXPECT_EQ(v.cellsInUse, "0");
  EXPECT_EQ(v.pages, "0000");
  EXPECT_EQ(v.programTime, kUnknownTime);
  EXPECT_EQ(shell.cellsInUse, 0) << "the palette's label too";
}

TEST(Information, CountsFromAnEmptyLastPageBackAndLeavesTheDisplayOnIt) {
  TestShell shell;
  auto ed = test::PagedEditor(shell, 1200, 3);
  // Pages hold 400 cells here, so page 3 begins at cell 800.
  ASSERT_EQ(ed->page.currentPage, 3);
  // The text now ends with page 2: the displayed page 3 holds nothing.
  ed->state.lastPos = 799;
  const int invalidationsBefore = shell.wholePageInvalidations;
  const InformationValues v = ReadInformation(*ed);
  // The count stops at the last page that holds text, even though an empty page is on display.
  EXPECT_EQ(v.pages, "0002");
  EXPECT_EQ(v.cellsInUse, "800");
  // A cell takes two bytes, so 800 cells are 1,600 bytes.
  EXPECT_EQ(v.bytesInUse, "1,600");
  EXPECT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(ed->page.pageStart, 800);
  EXPECT_GT(shell.wholePageInvalidations, invalidationsBefore) << "the displayed page is repainted";
  EXPECT_EQ(shell.cellsInUse, 800);
}

TEST(Information, FullBufferCounts) {
  TestShell shell;
  auto ed = test::MakeEditor(shell, 2097152);
  ed->AttachWindow(&shell, &shell);
  // lastPos counts from 0, so 1048575 means 1,048,576 cells, twice that in bytes: exactly the
  // capacity.
  ed->state.lastPos = 1048575;
  const InformationValues v = ReadInformation(*ed);
  EXPECT_EQ(v.capacity, "2,097,152");
  EXPECT_EQ(v.bytesInUse, "2,097,152");
  EXPECT_EQ(v.cellsInUse, "1,048,576");
}

}  // namespace
}  // namespace rxm
