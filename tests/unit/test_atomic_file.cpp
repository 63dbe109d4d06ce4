#include <gtest/gtest.h>

#include "FileScratch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/AtomicFile.h"

namespace rxm {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "rxm-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    target = dir / "doc.rxm";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  long Entries() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }

  fs::path dir;
  fs::path target;
};

TEST_F(AtomicFileTest, CommitPutsEveryByteInPlace) {
  Bytes big(3 * 1024 * 1024);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  AtomicFile file;
  ASSERT_TRUE(file.Create(target.string()));
  EXPECT_FALSE(fs::exists(target));  // nothing shows before the commit
  ASSERT_TRUE(file.Write(Bytes(big.begin(), big.begin() + 100)));
  ASSERT_TRUE(file.Write(Bytes(big.begin() + 100, big.end())));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadWholeFile(target), big);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, AbandonedFileLeavesTheTargetAsItWas) {
  test::WriteFile(target, {1, 2, 3});
  {
    AtomicFile file;
    ASSERT_TRUE(file.Create(target.string()));
    ASSERT_TRUE(file.Write(Bytes(10, 9)));
    EXPECT_EQ(Entries(), 2);
  }
  EXPECT_EQ(test::ReadWholeFile(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissionsAndAReplacedFileKeepsItsOwn) {
  const mode_t oldMask = umask(022);
  AtomicFile fresh;
  ASSERT_TRUE(fresh.Create(target.string()));
  ASSERT_TRUE(fresh.Commit());
  umask(oldMask);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));

  fs::permissions(target, fs::perms(0600));
  AtomicFile again;
  ASSERT_TRUE(again.Create(target.string()));
  ASSERT_TRUE(again.Write(Bytes{5}));
  ASSERT_TRUE(again.Commit());
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
}

TEST_F(AtomicFileTest, SymbolicLinkIsFollowed) {
  const fs::path real = dir / "real.rxm";
  test::WriteFile(real, {1});
  fs::create_symlink(real, target);
  AtomicFile file;
  ASSERT_TRUE(file.Create(target.string()));
  ASSERT_TRUE(file.Write(Bytes{2, 3}));
  ASSERT_TRUE(file.Commit());
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(test::ReadWholeFile(real), (Bytes{2, 3}));
}

TEST_F(AtomicFileTest, FailuresAreReportedAndNothingIsReplaced) {
  AtomicFile missing;
  EXPECT_FALSE(missing.Create((dir / "no" / "doc.rxm").string()));
  EXPECT_FALSE(missing.Write(Bytes{1}));
  EXPECT_FALSE(missing.Commit());

  // Renaming over a folder that holds something cannot succeed.
  fs::create_directories(target / "inside");
  AtomicFile blocked;
  ASSERT_TRUE(blocked.Create(target.string()));
  ASSERT_TRUE(blocked.Write(Bytes{1}));
  EXPECT_FALSE(blocked.Commit());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Entries(), 1);
}

}  // namespace
}  // namespace rxm
