// Scratch folders, whole-file helpers and scripted file faults for the file-format tests.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TestShell.h"
#include "core/InputFile.h"

namespace rxm::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A fresh folder under the test temp folder, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rxm-files-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string operator/(std::string_view name) const { return (path_ / name).string(); }
  std::string path() const { return path_.string(); }
  // The names in the folder, sorted: shows temporary files a save left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// While alive, files of this process cannot grow past limit bytes: writes beyond it fail (even as root).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    lower.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

// A read that fails part way, as a case of a reader's test.
struct FailedRead {
  const char* what;                  // the case, for the trace
  Bytes data;                        // what the file holds
  std::optional<std::int64_t> size;  // what it claims to hold; nullopt: the size cannot be learned
  bool seekFails;                    // every seek fails
  const char* message;               // the one box the reader must show
};

// A file in memory that can claim more bytes than it holds (a short read) or fail its seeks.
class FakeInputFile : public InputFile {
 public:
  Bytes data;                        // what reads deliver
  std::optional<std::int64_t> size;  // what Size reports; nullopt: the size cannot be learned
  bool seekFails = false;

  explicit FakeInputFile(const FailedRead& r) : data(r.data), size(r.size), seekFails(r.seekFails) {}

  std::optional<std::int64_t> Size() override { return size; }
  bool Seek(std::int64_t offset) override {
    if (seekFails || offset < 0) return false;
    pos_ = static_cast<std::size_t>(offset);
    return true;
  }
  std::size_t Read(std::span<std::uint8_t> into) override {
    const std::size_t n = pos_ < data.size() ? std::min(into.size(), data.size() - pos_) : 0;
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos_), n, into.begin());
    pos_ += n;
    return n;
  }

 private:
  std::size_t pos_ = 0;
};

// A test shell that also records the name each file dialog was started with.
class DialogShell : public TestShell {
 public:
  std::vector<std::string> initialNames;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override {
    initialNames.emplace_back(initialName);
    return TestShell::RunFileDialog(dialog, initialName);
  }
};

}  // namespace rxm::test
