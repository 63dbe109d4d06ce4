// Any bytes opened as a text file. Shift-JIS (no byte-order mark, not UTF-8 with a multi-byte character)
// gives exactly the cells of the stream rule, cut at the capacity, and its Shift-JIS save gives back the
// bytes without their zeros. A decoded text gives the cells of its code page 932 form; saving it as UTF-8
// writes well-formed UTF-8 that opens and saves again unchanged.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = rxm::fuzz::WriteInput("input.txt", data, size);
  rxm::test::TestShell shell;
  auto ed = rxm::fuzz::OpenedEditor(shell, kCapacity, path, rxm::OpenTextFile);

  const auto shape = rxm::test::ReferenceUtf8Shape({data, size});
  const bool shiftJis = !HasMark(data, size) && !(shape.valid && shape.multiByte);
  Check(ed->document.textForm.kind == (shiftJis ? rxm::TextKind::ShiftJis : rxm::TextKind::Utf8));
  Bytes text(data, data + size);
  if (!shiftJis) {
    const auto decoded = rxm::DecodeText(text, rxm::DetectEncoding(text, true));
    if (!HasMark(data, size))
      Check(decoded.cp932 == rxm::Utf8ToCp932({reinterpret_cast<const char*>(data), size}).bytes);
    text.assign(decoded.cp932.begin(), decoded.cp932.end());
  }
  Bytes expected = rxm::test::ReferenceCells(text);
  const bool cut = expected.size() > static_cast<std::size_t>(kCapacity);
  if (cut) expected.resize(kCapacity);
  Check(CellsOf(*ed) == expected);
  Check(shell.boxes.size() <= 2);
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
