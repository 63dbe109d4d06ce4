// Any bytes opened as a text file. Shift-JIS (no byte-order mark, not UTF-8 with a multi-byte character,
// not read as EUC-JP or ISO-2022-JP) gives exactly the cells of the stream rule, cut at the capacity, and
// its Shift-JIS save gives back the bytes without their zeros. A decoded text gives the cells of its code
// page 932 form; saving it as UTF-8 writes well-formed UTF-8 that opens and saves again unchanged.
// The same bytes, read as code page 932 text, are also written by iconv in each encoding the reader knows
// (the first byte chooses which): the file opens as that encoding (Shift-JIS and EUC-JP may take each other
// where both read every byte), gives the cells of the text, and saves again in the kind proposed as the
// same bytes, or, from EUC-JP and ISO-2022-JP, as UTF-8 of the same characters.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <iconv.h>

#include "FuzzFile.h"
#include "TextFileModel.h"
#include "core/Cp932.h"
#include "files/TextEncoding.h"
#include "files/TextFile.h"

namespace {

constexpr std::int32_t kCapacity = 65536;  // a few chunks, and a cut within reach
constexpr char kTooLarge[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みました。";

using Bytes = std::vector<std::uint8_t>;
using rxm::fuzz::Check;

Bytes ReadBack(const std::string& path) {
  Bytes bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::uint8_t buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  return bytes;
}

bool HasMark(const std::uint8_t* data, std::size_t size) {
  const auto starts = [&](std::initializer_list<std::uint8_t> m) {
    return size >= m.size() && std::equal(m.begin(), m.end(), data);
  };
  return starts({0xEF, 0xBB, 0xBF}) || starts({0xFF, 0xFE}) || starts({0xFE, 0xFF});
}

// Saves ed's text in kind to a file of the scratch folder and reads it back.
Bytes Save(rxm::test::TestShell& shell, rxm::Editor& ed, rxm::TextKind kind, const char* name) {
  const std::string out = rxm::fuzz::ScratchFolder() + "/" + name;
  shell.dialogAnswers.push_back(out);
  shell.textKindAnswers.push_back(kind);
  rxm::SaveTextFile(ed);
  return ReadBack(out);
}

Bytes CellsOf(const rxm::Editor& ed) {
  return Bytes(ed.text.bytes.get(), ed.text.bytes.get() + 2 * static_cast<std::size_t>(ed.state.lastPos + 1));
}

// utf8 in charset, each character that charset has no form for left out.
std::string EncodedAsFar(const char* charset, const std::string& utf8) {
  const iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string out;
  char buf[64];
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t next = i;
    rxm::NextUtf8(utf8, next);
    char* in = const_cast<char*>(utf8.data() + i);
    char* o = buf;
    std::size_t left = next - i, room = sizeof buf;
    if (iconv(cd, &in, &left, &o, &room) != static_cast<std::size_t>(-1)) out.append(buf, o);
    i = next;
  }
  char* o = buf;
  std::size_t room = sizeof buf;
  iconv(cd, nullptr, nullptr, &o, &room);  // back to ASCII at the end
  out.append(buf, o);
  iconv_close(cd);
  return out;
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// bytes of charset as UTF-8, by iconv at once.
std::string Decoded(const char* charset, const std::string& bytes) {
  const iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string out(4 * bytes.size() + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  char* o = out.data();
  std::size_t left = bytes.size(), room = out.size();
  iconv(cd, &in, &left, &o, &room);
  iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}

struct Written {
  const char* charset;         // iconv's name
  const char* mark;            // a byte-order mark in front
  rxm::FileEncoding encoding;  // what the reader must tell
  rxm::TextKind kind;          // what the save proposes
};

constexpr Written kEncodings[] = {
    {"UTF-8", "", rxm::FileEncoding::Utf8, rxm::TextKind::Utf8},
    {"UTF-8", "\xEF\xBB\xBF", rxm::FileEncoding::Utf8, rxm::TextKind::Utf8},
    {"UTF-16LE", "\xFF\xFE", rxm::FileEncoding::Utf16LE, rxm::TextKind::Utf8},
    {"UTF-16BE", "\xFE\xFF", rxm::FileEncoding::Utf16BE, rxm::TextKind::Utf8},
    {"CP932", "", rxm::FileEncoding::ShiftJis, rxm::TextKind::ShiftJis},
    {"EUC-JP", "", rxm::FileEncoding::EucJp, rxm::TextKind::Utf8},
    {"ISO-2022-JP", "", rxm::FileEncoding::Iso2022Jp, rxm::TextKind::Utf8},
};

// The text of the bytes read as code page 932, without what cannot stand in a file of every encoding:
// undecodable bytes, NUL and the control bytes but tab and the line ends (an ESC would begin a JIS escape).
std::string TextOfBytes(const std::uint8_t* data, std::size_t size) {
  const std::string decoded = rxm::Cp932ToUtf8({reinterpret_cast<const char*>(data), size});
  std::string text;
  for (std::size_t i = 0; i < decoded.size();) {
    const std::size_t from = i;
    const char32_t c = rxm::NextUtf8(decoded, i);
    if (c == rxm::kReplacementChar || (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) continue;
    text.append(decoded, from, i - from);
  }
  return text;
}

// Writes the text in one encoding, opens it and saves it in the kind proposed.
void CheckWrittenIn(const Written& w, const std::string& text) {
  const std::string body = EncodedAsFar(w.charset, text);
  const std::string file = w.mark + body;
  const Bytes bytes(file.begin(), file.end());
  const rxm::DetectedEncoding detected = rxm::DetectEncoding(bytes, true);
  const bool ascii = std::all_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const auto either = [&](rxm::FileEncoding a, rxm::FileEncoding b) {
    return (w.encoding == a && detected.encoding == b) || (w.encoding == b && detected.encoding == a);
  };
  using E = rxm::FileEncoding;
  // Bytes that two encodings read in full may be taken for either.
  Check(detected.encoding == w.encoding || (ascii && detected.encoding == E::ShiftJis) ||
        either(E::ShiftJis, E::EucJp) || either(E::ShiftJis, E::Utf8) || either(E::EucJp, E::Utf8));
  Check(!detected.fitsNone);
  if (detected.encoding != w.encoding) return;

  const std::string path = rxm::fuzz::WriteInput("written.txt", bytes.data(), bytes.size());
  rxm::test::TestShell shell;
  auto ed = rxm::fuzz::OpenedEditor(shell, kCapacity, path, rxm::OpenTextFile);
  if (2 * body.size() >= static_cast<std::size_t>(kCapacity)) return;  // may be cut
  Check(shell.boxes.empty());
  Check(ed->document.textForm.kind == w.kind);
  const Bytes saved = Save(shell, *ed, w.kind, "written-again.txt");
  Check(shell.boxes.empty());
  if (w.encoding == E::EucJp || w.encoding == E::Iso2022Jp || w.encoding == E::Utf16LE || w.encoding == E::Utf16BE) {
    Check(AsString(saved) == Decoded(w.charset, body));  // UTF-8, the characters as iconv reads them
  } else {
    Check(saved == bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0) CheckWrittenIn(kEncodings[data[0] % std::size(kEncodings)], TextOfBytes(data + 1, size - 1));

  const std::string path = rxm::fuzz::WriteInput("input.txt", data, size);
  rxm::test::TestShell shell;
  auto ed = rxm::fuzz::OpenedEditor(shell, kCapacity, path, rxm::OpenTextFile);

  const auto shape = rxm::test::ReferenceUtf8Shape({data, size});
  const bool unicode = HasMark(data, size) || (shape.valid && shape.multiByte);
  const bool shiftJis = ed->document.textForm.kind == rxm::TextKind::ShiftJis;  // else EUC-JP or ISO-2022-JP
  Check(!(unicode && shiftJis));
  Bytes text(data, data + size);
  if (!shiftJis) {
    const auto decoded = rxm::DecodeText(text, rxm::DetectEncoding(text, true));
    if (unicode && !HasMark(data, size))
      Check(decoded.cp932 == rxm::Utf8ToCp932({reinterpret_cast<const char*>(data), size}).bytes);
    text.assign(decoded.cp932.begin(), decoded.cp932.end());
  }
  Bytes expected = rxm::test::ReferenceCells(text);
  const bool cut = expected.size() > static_cast<std::size_t>(kCapacity);
  if (cut) expected.resize(kCapacity);
  Check(CellsOf(*ed) == expected);
  Check(shell.boxes.size() <= 3);  // cut, read as Shift-JIS, characters named
  Check(cut == (!shell.boxes.empty() && shell.boxes[0].text == kTooLarge));
  shell.boxes.clear();

  if (shiftJis && !cut) {
    Bytes withoutZeros(data, data + size);
    std::erase(withoutZeros, 0);
    Check(Save(shell, *ed, rxm::TextKind::ShiftJis, "output.txt") == withoutZeros);
    Check(shell.boxes.empty());
  }
  const Bytes utf8 = Save(shell, *ed, rxm::TextKind::Utf8, "output-utf8.txt");
  Check(rxm::test::ReferenceUtf8Shape(utf8).valid);

  // What a UTF-8 save wrote opens without a notice and saves again unchanged, unless it held codes
  // without a Unicode form (told in a box), the text was cut, or a stray CR now stands before a LF.
  if (shell.boxes.empty() && !cut && std::find(utf8.begin(), utf8.end(), 0x0D) == utf8.end()) {
    const std::string again = rxm::fuzz::WriteInput("again.txt", utf8.data(), utf8.size());
    rxm::test::TestShell second;
    auto reopened = rxm::fuzz::OpenedEditor(second, kCapacity, again, rxm::OpenTextFile);
    Check(second.boxes.empty());
    Check(Save(second, *reopened, rxm::TextKind::Utf8, "output-again.txt") == utf8);
  }
  return 0;
}
