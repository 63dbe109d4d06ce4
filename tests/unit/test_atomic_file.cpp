#include <gtest/gtest.h>

#include "FileScratch.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // mkdtemp overwrites the six X in place, so it needs a writable string, and the finished name
    // is read back from the same buffer.
    std::string pattern = (fs::temp_directory_path() / "rxm-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    target = dir / "doc.rxm";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(dir, ec);
  }
  // Counts hidden names too, so temporary files with their leading dot are included; "." and ".."
  // are not.
  long Entries() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }

  fs::path dir;
  fs::path target;
};

TEST_F(AtomicFileTest, CommitPutsEveryByteInPlace) {
  Bytes big(3 * 1024 * 1024);
  // The pattern repeats only every 256 bytes, since 7 is odd: byte 37 holds 259 - 256 = 3. A lost
  // or shifted piece around the split at byte 100 would therefore show.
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
    // The inner block ends the object's life without a Commit, so the checks after it see what the
    // destructor left. Inside it there are two entries, the target and the temporary file.
    AtomicFile file;
    ASSERT_TRUE(file.Create(target.string()));
    ASSERT_TRUE(file.Write(Bytes(10, 9)));
    EXPECT_EQ(Entries(), 2);
  }
  EXPECT_EQ(test::ReadWholeFile(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualPermissionsAndAReplacedFileKeepsItsOwn) {
  // The umask belongs to the whole process, so it is fixed for the test and put back afterwards.
  // With 022 a usual 0666 becomes 0644.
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

// Root saving a user's file, or anyone saving in a shared folder, must hand it back as it was.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  test::WriteFile(target, {1});
  ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(target.c_str(), 02640), 0);  // the set-group-id bit is lost by a chown done after the mode
  AtomicFile file;
  ASSERT_TRUE(file.Create(target.string()));
  ASSERT_TRUE(file.Write(Bytes{2}));
  ASSERT_TRUE(file.Commit());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(test::ReadWholeFile(target), (Bytes{2}));
}

// A user saving another's file in a shared folder cannot keep the owner: the set-user-id bit (and the
// set-group-id bit of a group the user is not in) stays behind, the rest of the mode is kept.
TEST_F(AtomicFileTest, ASetIdBitWhoseOwnerCannotBeKeptIsDropped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file and to become that user";
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  test::WriteFile(target, {1});
  ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(target.c_str(), 06666), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    AtomicFile file;
    _exit(file.Create(target.string()) && file.Write(Bytes{2}) && file.Commit() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(test::ReadWholeFile(target), (Bytes{2}));
}

// A rename would part the file from its other names: the save is refused, saying why, and every name keeps
// the old bytes.
TEST_F(AtomicFileTest, AFileWithOtherHardLinksIsRefusedWithAReason) {
  test::WriteFile(target, {1, 2});
  const fs::path other = dir / "other.rxm";
  fs::create_hard_link(target, other);
  AtomicFile file;
  EXPECT_FALSE(file.Create(target.string()));
  EXPECT_NE(file.Refusal().find(target.string()), std::string::npos) << file.Refusal();
  EXPECT_NE(file.Refusal().find("hard link"), std::string::npos) << file.Refusal();
  EXPECT_FALSE(file.Write(Bytes{3}));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(fs::hard_link_count(target), 2u);
  EXPECT_EQ(test::ReadWholeFile(other), (Bytes{1, 2}));
  EXPECT_EQ(Entries(), 2);

  // A failure of the system has no reason of this kind.
  AtomicFile missing;
  EXPECT_FALSE(missing.Create((dir / "no" / "doc.rxm").string()));
  EXPECT_EQ(missing.Refusal(), "");
}

TEST_F(AtomicFileTest, SymbolicLinkIsFollowed) {
  const fs::path real = dir / "real.rxm";
  test::WriteFile(real, {1});
  fs::create_symlink(real, target);
  // Renaming onto the link itself would replace it with a plain file and leave real.rxm with its
  // old byte; both outcomes are checked.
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
  // After a failed Create the object has nothing open, and the later calls must report failure as
  // well.
  EXPECT_FALSE(missing.Write(Bytes{1}));
  EXPECT_FALSE(missing.Commit());

  // Renaming over a folder that holds something cannot succeed.
  fs::create_directories(target / "inside");
  AtomicFile blocked;
  ASSERT_TRUE(blocked.Create(target.string()));
  ASSERT_TRUE(blocked.Write(Bytes{1}));
  // The object is still alive during the checks below, so the single remaining entry shows that
  // the failed Commit itself removed the temporary file.
  EXPECT_FALSE(blocked.Commit());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(Entries(), 1);
}

// What a save must not turn into a plain file: each stays what it was, and nothing is left beside it.
TEST_F(AtomicFileTest, PipesAndDevicesAreRefusedAlsoThroughALink) {
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false when this user cannot make it
    fs::file_type stays;
  };
  const fs::path fifo = dir / "pipe";
  const Case cases[] = {
      {"pipe", [](const fs::path& at) { return mkfifo(at.c_str(), 0600) == 0; }, fs::file_type::fifo},
      {"device made for the test",
       [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       fs::file_type::character},
      // A device of the test's own: a fault here must not turn a system device into a file.
      {"link to a device",
       [this](const fs::path& at) {
         const fs::path dev = dir / "dev";
         if (mknod(dev.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return false;
         fs::create_symlink(dev, at);
         return true;
       },
       fs::file_type::character},
      {"link to a pipe",
       [&fifo](const fs::path& at) {
         // The link points at a pipe of its own, not at the one from the first row, which is named
         // "pipe.rxm".
         if (!fs::exists(fifo) && mkfifo(fifo.c_str(), 0600) != 0) return false;
         fs::create_symlink(fifo, at);
         return true;
       },
       fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path at = dir / (std::string(c.what) + ".rxm");
    if (!c.make(at)) {
      // Root is expected to manage every row, so a failure there counts; another user skips the
      // device rows and still runs those with pipes.
      if (geteuid() == 0) ADD_FAILURE() << "cannot make it";
      continue;  // mknod needs root
    }
    const bool link = fs::is_symlink(at);
    AtomicFile file;
    EXPECT_FALSE(file.Create(at.string()));
    EXPECT_FALSE(file.Commit());
    // status follows a link and is_symlink does not, so together they show that both the link and
    // what it points to are unchanged.
    EXPECT_EQ(fs::status(at).type(), c.stays);
    EXPECT_EQ(fs::is_symlink(at), link);
  }
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string().rfind(".rxm~", 0), 0u);
}

TEST_F(AtomicFileTest, NamesUpToTheLimitAreSaved) {
  // 255 bytes is the usual limit for a file name. A temporary name made by appending to the
  // target's name would no longer fit.
  for (const std::size_t length : {248u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const fs::path longName = dir / std::string(length, 'n');
    AtomicFile file;
    ASSERT_TRUE(file.Create(longName.string()));
    ASSERT_TRUE(file.Write(Bytes{7}));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(test::ReadWholeFile(longName), Bytes{7});
  }
  EXPECT_EQ(Entries(), 3);
}

// A temporary file as a save of process pid, killed midway, leaves it.
fs::path LeftBehind(const fs::path& dir, pid_t pid, const char* random = "a1B2c3") {
  const fs::path p = dir / (".rxm~" + std::to_string(pid) + "." + random);
  test::WriteFile(p.string(), Bytes(1000, 1));
  return p;
}

TEST_F(AtomicFileTest, TemporaryFilesOfEndedSavesAreRemovedAndLiveOnesKept) {
  // A process that has ended, and one that still runs.
  const pid_t ended = fork();
  // _exit ends the child at once, without running the test framework's exit handlers a second
  // time.
  if (ended == 0) _exit(0);
  // Collecting the child matters: until then its process id still exists and could look alive.
  waitpid(ended, nullptr, 0);
  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  const fs::path stale = LeftBehind(dir, ended);
  const fs::path stale2 = LeftBehind(dir, ended, "zzzzzz");
  const fs::path live = LeftBehind(dir, running);
  const fs::path own = LeftBehind(dir, getpid());  // another file this process is writing
  // Names that only look alike belong to someone else.
  const fs::path others[] = {dir / (".rxm~" + std::to_string(ended) + ".short"), dir / ".rxm~x.a1B2c3",
                             dir / ("rxm~" + std::to_string(ended) + ".a1B2c3"), dir / ".doc.rxm.a1B2c3"};
  // In turn these have five random characters instead of six, no number as process id, no leading
  // dot, and another prefix.
  for (const fs::path& o : others) test::WriteFile(o.string(), Bytes{1});

  AtomicFile file;
  ASSERT_TRUE(file.Create(target.string()));
  ASSERT_TRUE(file.Commit());
  // The child must outlive the save, because its file is kept only while its process exists.
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);

  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(stale2));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(own));
  for (const fs::path& o : others) EXPECT_TRUE(fs::exists(o)) << o;
  EXPECT_TRUE(fs::exists(target));
}

TEST_F(AtomicFileTest, TemporaryNameIsShortAndRecognised) {
  AtomicFile file;
  ASSERT_TRUE(file.Create((dir / std::string(250, 'n')).string()));
  std::vector<std::string> temps;
  for (const auto& e : fs::directory_iterator(dir)) temps.push_back(e.path().filename().string());
  ASSERT_EQ(temps.size(), 1u);
  EXPECT_EQ(temps[0].rfind(".rxm~" + std::to_string(getpid()) + ".", 0), 0u) << temps[0];
  // The prefix takes 5 characters, the dot 1 and the random part 6, which leaves 12 for the
  // process id, whatever the length of the target's name.
  EXPECT_LE(temps[0].size(), 24u);
}

}  // namespace
}  // namespace rxm
