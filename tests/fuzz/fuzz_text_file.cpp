// Any bytes opened as a text file: the cells are exactly those of the stream rule (cut at the capacity),
// and saving them as text gives back the bytes without their zeros.
#include <cstring>
#include <vector>

#include "FuzzFile.h"
#include "TextFileModel.h"
#include "files/TextFile.h"

namespace {

constexpr std::int32_t kCapacity = 65536;  // a few chunks, and a cut within reach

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = rxm::fuzz::WriteInput("input.txt", data, size);
  rxm::test::TestShell shell;
  auto ed = rxm::fuzz::OpenedEditor(shell, kCapacity, path, rxm::OpenTextFile);

  Bytes expected = rxm::test::ReferenceCells({data, size});
  const bool cut = expected.size() > static_cast<std::size_t>(kCapacity);
  if (cut) expected.resize(kCapacity);
  Check(shell.boxes.size() == (cut ? 1u : 0u));
  Check(ed->state.lastPos == static_cast<rxm::TextPos>(expected.size() / 2) - 1);
  Check(expected.empty() || std::memcmp(ed->text.bytes.get(), expected.data(), expected.size()) == 0);

  const std::string out = rxm::fuzz::ScratchFolder() + "/output.txt";
  shell.dialogAnswers.push_back(out);
  rxm::SaveTextFile(*ed);
  Check(shell.boxes.size() == (cut ? 1u : 0u));
  Bytes withoutZeros = expected;
  std::erase(withoutZeros, 0);
  Check(ReadBack(out) == withoutZeros);
  return 0;
}
