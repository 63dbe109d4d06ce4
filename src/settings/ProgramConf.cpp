/*
 * Loads and saves the program options kept as Key=value text. Loading parses the file over fresh
 * defaults; saving reads the file again and rewrites it through UpdateProgramConf, so that lines
 * with unknown keys survive. Both directions share ReadConf, Lines and KeyOf and so agree on what
 * counts as a line and a key.
 */
#include "settings/ProgramConf.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/AtomicFile.h"
#include "core/InputFile.h"

namespace rxm {
namespace {

constexpr char kHangingKey[] = "HangingPunctuation";
constexpr std::int64_t kMostBytes = 1 << 16;  // a file larger than any this program writes is taken as damaged

// The file's text; nullopt when it is missing, unreadable, larger than kMostBytes or holds a NUL byte.
std::optional<std::string> ReadConf(const std::string& path) {
  const auto file = OpenInputFile(path);
  if (!file) return std::nullopt;
  const std::optional<std::int64_t> size = file->Size();
  // The size is checked before the buffer is allocated, so a huge or negative size never reaches
  // the string constructor.
  if (!size || *size < 0 || *size > kMostBytes || !file->Seek(0)) return std::nullopt;
  std::string text(static_cast<std::size_t>(*size), '\0');
  const std::size_t got = file->Read(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (got != text.size() || text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

// The lines of text, without their ends (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into text, which must outlive them. A final line end adds no empty line:
  // "a\n\nb\n" gives "a", "" and "b".
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// The key of a Key=value line, spaces around it ignored; empty for any other line.
std::string_view KeyOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view key = line.substr(0, eq);
  while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
  return key;
}

std::string_view ValueOf(std::string_view line) {
  // Meant for lines whose key has matched; without a "=" the npos + 1 wraps to 0 and the whole
  // line would be returned.
  std::string_view value = line.substr(line.find('=') + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

std::string HangingLine(const ProgramOptions& o) {
  return std::string(kHangingKey) + "=" + (o.hangingPunctuation ? "1" : "0");
}

}  // namespace

ProgramOptions ParseProgramConf(std::string_view text) {
  ProgramOptions o;
  for (const std::string_view line : Lines(text)) {
    if (KeyOf(line) != kHangingKey) continue;
    const std::string_view v = ValueOf(line);
    // An unknown value changes nothing, so "1" followed by a line with "x" leaves the option on.
    if (v == "1") o.hangingPunctuation = true;
    if (v == "0") o.hangingPunctuation = false;
  }
  return o;
}

std::string UpdateProgramConf(std::string_view old, const ProgramOptions& options) {
  std::string out;
  bool written = false;
  for (const std::string_view line : Lines(old)) {
    if (KeyOf(line) == kHangingKey) {
      // Repeats must go because parsing lets the last line win: an old "=0" further down would
      // override the "=1" just written.
      if (written) continue;
      out += HangingLine(options);
      written = true;
    } else {
      out += line;
    }
    // Each line ends in a bare LF, so CR LF files are converted and a last line without an end
    // gains one.
    out += '\n';
  }
  if (!written) out += HangingLine(options) + "\n";
  return out;
}

std::string ProgramConfPath(const Editor& ed) { return ed.env.configDir + "/" + kProgramConfFileName; }

void LoadProgramConf(Editor& ed) {
  // Resetting first means that both a missing folder and a failed read end with the defaults.
  ed.options = ProgramOptions{};
  if (ed.env.configDir.empty()) return;
  if (const std::optional<std::string> text = ReadConf(ProgramConfPath(ed))) ed.options = ParseProgramConf(*text);
}

bool SaveProgramConf(const Editor& ed) {
  if (ed.env.configDir.empty()) return false;
  const std::string path = ProgramConfPath(ed);
  // When ReadConf refuses the old file, the new text starts from nothing and holds just the known
  // key.
  const std::string text = UpdateProgramConf(ReadConf(path).value_or(""), ed.options);
  AtomicFile file;
  // The chain stops at the first failure, so Commit runs only after a complete Write and a failed
  // one leaves the old file in place.
  return file.Create(path) &&
         file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) && file.Commit();
}

}  // namespace rxm
