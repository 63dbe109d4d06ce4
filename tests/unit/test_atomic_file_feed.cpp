// A file fed through a pipe by a writer that only knows a name: whole when every byte reached the disk,
// otherwise the old file stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "FileScratch.h"
#include "core/AtomicFileFeed.h"

namespace rxm::test {
namespace {

// What a careless writer does: opens the name, writes, never looks at what write returned.
void WriteCarelessly(const std::string& path, const Bytes& bytes, std::size_t chunk) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    [[maybe_unused]] const ssize_t ignored = ::write(fd, bytes.data() + at, std::min(chunk, bytes.size() - at));
  }
  ::close(fd);
}

Bytes Pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 13 + i / 251);
  return b;
}

TEST(AtomicFileFeed, EveryByteTheWriterPutsInReachesTheFile) {
  ScratchDir dir;
  WriteFile(dir / "out.pdf", ToBytes("%PDF-old"));
  const Bytes big = Pattern(3 * 1024 * 1024 + 17);  // far more than a pipe holds
  AtomicFileFeed feed;
  ASSERT_TRUE(feed.Create(dir / "out.pdf"));
  WriteCarelessly(feed.WriterPath(), big, 100000);
  EXPECT_EQ(ReadWholeFile(dir / "out.pdf"), ToBytes("%PDF-old"));  // nothing shows before the commit
  ASSERT_TRUE(feed.Commit());
  EXPECT_EQ(ReadWholeFile(dir / "out.pdf"), big);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"});
}

TEST(AtomicFileFeed, AFailedWriteOrNothingWrittenKeepsTheOldFile) {
  {
    SCOPED_TRACE("the disk takes only part");
    ScratchDir dir;
    WriteFile(dir / "out.pdf", ToBytes("%PDF-old"));
    AtomicFileFeed feed;
    ASSERT_TRUE(feed.Create(dir / "out.pdf"));
    {
      const FileSizeLimit full(200000);
      WriteCarelessly(feed.WriterPath(), Pattern(500000), 4096);
      EXPECT_FALSE(feed.Commit());
    }
    EXPECT_EQ(ReadWholeFile(dir / "out.pdf"), ToBytes("%PDF-old"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"});
  }
  {
    SCOPED_TRACE("the writer never wrote");
    ScratchDir dir;
    AtomicFileFeed feed;
    ASSERT_TRUE(feed.Create(dir / "out.pdf"));
    EXPECT_FALSE(feed.Commit());
    EXPECT_TRUE(dir.Names().empty());
  }
  {
    SCOPED_TRACE("given up before the commit");
    ScratchDir dir;
    WriteFile(dir / "out.pdf", ToBytes("%PDF-old"));
    {
      AtomicFileFeed feed;
      ASSERT_TRUE(feed.Create(dir / "out.pdf"));
      WriteCarelessly(feed.WriterPath(), Pattern(1000), 100);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(ReadWholeFile(dir / "out.pdf"), ToBytes("%PDF-old"));
  }
}

}  // namespace
}  // namespace rxm::test
