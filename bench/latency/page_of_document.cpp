// The page a saved document's caret stands on, numbered as the editor numbers them: the pages laid out
// from the text's start, one after another, up to the page start the document's LastCaret names.
//
//   page_of_document DOCUMENT        prints the page number
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SettingsRecord.h"
#include "layout/PageLayout.h"
#include "settings/SettingsCodec.h"

namespace {

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "page_of_document: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Die("usage: page_of_document DOCUMENT");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) Die(std::string("cannot read ") + argv[1]);
  const std::vector<std::uint8_t> doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (doc.size() < rxm::kDocumentHeaderSize) Die("no document header");
  rxm::SettingsRecord record;
  std::copy_n(doc.begin(), rxm::kSettingsRecordSize, record.bytes.begin());
  if (!rxm::HasSettingsMagic(record)) Die("not a document of the current format");
  rxm::Settings s;
  rxm::DecodeSettings(record, s);
  const rxm::TextPos wanted = rxm::RecordCaret(record).pageStart;
  const auto cells = static_cast<rxm::TextPos>((doc.size() - rxm::kDocumentHeaderSize) / 2);
  const rxm::TextView text{doc.data() + rxm::kDocumentHeaderSize, cells - 1};
  const rxm::PageGrid grid{s.ketaSuu, s.gyouSuu};
  rxm::TextPos start = 0;
  long page = 1;
  while (start < wanted) {
    const rxm::PageBounds b = rxm::WalkPage(text, grid, start, rxm::IgnoreCells{});
    if (b.end <= start) break;
    start = b.end;
    ++page;
  }
  if (start != wanted) Die("the caret's page start is no page start");
  std::printf("%ld\n", page);
  return 0;
}
