// Makes the latency probe's settings file and document from a settings file the editor wrote itself:
// continuous paging draws every page, the caret stands at the start, and the text is a Shift-JIS file
// (CR LF) repeated until the document holds the asked number of cells, packed by the import's rule.
//
//   make_document SETTINGS_IN SETTINGS_OUT DOCUMENT_OUT TEXT_SJIS CELLS
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SettingsRecord.h"
#include "files/TextCells.h"
#include "settings/SettingsCodec.h"

namespace {

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "make_document: %s\n", what.c_str());
  std::exit(1);
}

std::vector<std::uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Die(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Die(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) Die("usage: make_document SETTINGS_IN SETTINGS_OUT DOCUMENT_OUT TEXT_SJIS CELLS");
  const std::vector<std::uint8_t> ini = ReadAll(argv[1]);
  if (ini.size() != rxm::kSettingsRecordSize) Die("the settings file is not one record");
  rxm::SettingsRecord record;
  std::copy(ini.begin(), ini.end(), record.bytes.begin());
  if (!rxm::HasSettingsMagic(record)) Die("the settings file has no magic");
  rxm::Settings s;
  rxm::DecodeSettings(record, s);
  s.fastDisplayPage = 0;  // with 1 the held key skips every second page
  rxm::EncodeSettings(s, record);
  rxm::ClearCaretAndReserved(record);
  WriteAll(argv[2], {record.bytes.begin(), record.bytes.end()});

  const std::vector<std::uint8_t> text = ReadAll(argv[4]);
  const long cells = std::strtol(argv[5], nullptr, 10);
  if (text.empty() || cells <= 0) Die("no text, or no cells asked for");
  std::vector<std::uint8_t> doc(record.bytes.begin(), record.bytes.end());
  doc.insert(doc.end(), rxm::kSavedBookmarksSize, 0xFF);  // 32 unused bookmarks
  std::vector<std::uint8_t> body(2 * static_cast<std::size_t>(cells));
  std::size_t filled = 0;
  while (filled < body.size()) {
    const rxm::PackedText p =
        rxm::TextToCells(text, false, std::span<std::uint8_t>(body.data() + filled, body.size() - filled));
    filled += p.cellBytes;
    if (p.cellBytes == 0) break;
  }
  doc.insert(doc.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(filled));
  WriteAll(argv[3], doc);
  std::printf("cells=%zu\n", filled / 2);
  return 0;
}
