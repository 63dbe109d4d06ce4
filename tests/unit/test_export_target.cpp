// Which output files an export may write: never the input, a pipe, a device, a folder or a file of another kind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "FileScratch.h"
#include "files/ExportTarget.h"

namespace rxm::test {
namespace {

TEST(ExportTarget, RefusesWhatIsNotAnOutputOfItsKindAndNamesTheFile) {
  struct Case {
    const char* what;
    const char* out;                                     // in the scratch folder; the input is doc.rxm there
    std::function<void(const ScratchDir&)> make;         // what is at out beforehand
    const char* refusal;                                 // a part of the message, nullptr when out may be written
  };
  const auto file = [](const char* name, const char* bytes) {
    // Captures by value, because name and bytes are parameters of the outer lambda, which has
    // returned by the time a case runs this.
    return [=](const ScratchDir& d) { WriteFile(d / name, ToBytes(bytes)); };
  };
  const auto nothing = [](const ScratchDir&) {};
  // Some rows also fix the order of the checks. doc.rxm does not end in .pdf either, yet it must
  // be reported as the input, so that check comes before the extension. An empty file passes
  // without the magic, while three of its five bytes are refused. The pipe has no writer, so
  // opening it for a blocking read would hang the test.
  const Case cases[] = {
      {"a new pdf", "new.pdf", nothing, nullptr},
      {"an earlier pdf", "old.pdf", file("old.pdf", "%PDF-1.4\n..."), nullptr},
      {"the extension in capitals", "OLD.PDF", file("OLD.PDF", "%PDF-1.7"), nullptr},
      {"an empty file", "empty.pdf", file("empty.pdf", ""), nullptr},
      {"the input itself", "doc.rxm", nothing, "is the file being exported"},
      {"the input by another name", "link.pdf",
       [](const ScratchDir& d) { ASSERT_EQ(::link((d / "doc.rxm").c_str(), (d / "link.pdf").c_str()), 0); },
       "is the file being exported"},
      {"the input through a symbolic link", "sym.pdf",
       [](const ScratchDir& d) { ASSERT_EQ(::symlink((d / "doc.rxm").c_str(), (d / "sym.pdf").c_str()), 0); },
       "is the file being exported"},
      {"a manuscript under a pdf name", "novel.pdf", file("novel.pdf", "ID-RXM...."), "exists and is not a .pdf file"},
      {"a file shorter than the magic", "short.pdf", file("short.pdf", "%PD"), "exists and is not a .pdf file"},
      {"another name", "novel.rxm", nothing, "does not end in .pdf"},
      {"another existing file", "notes.txt", file("notes.txt", "%PDF-1.4"), "does not end in .pdf"},
      {"a name that only contains pdf", "x.pdf.bak", nothing, "does not end in .pdf"},
      {"a pipe", "fifo.pdf", [](const ScratchDir& d) { ASSERT_EQ(::mkfifo((d / "fifo.pdf").c_str(), 0600), 0); },
       "is not a regular file"},
      {"a folder", "dir.pdf", [](const ScratchDir& d) { ASSERT_EQ(::mkdir((d / "dir.pdf").c_str(), 0700), 0); },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder. The input is written before make runs, since a hard link
    // needs an existing file.
    ScratchDir dir;
    WriteFile(dir / "doc.rxm", ToBytes("ID-RXM document"));
    c.make(dir);
    const std::string message = RefuseExportTarget(dir / c.out, dir / "doc.rxm", ".pdf", "%PDF-");
    // An empty message means the export may write there.
    if (!c.refusal) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
      EXPECT_NE(message.find(dir / c.out), std::string::npos) << message;
    }
  }
}

TEST(ExportTarget, ADeviceIsRefused) {
  // The path does not end in .pdf, yet the message is about the file type, so that check comes
  // before the extension. The input does not exist here, and the refusal must come all the same.
  EXPECT_NE(RefuseExportTarget("/dev/null", "/nonexistent.rxm", ".pdf", "%PDF-").find("is not a regular file"),
            std::string::npos);
}

}  // namespace
}  // namespace rxm::test
