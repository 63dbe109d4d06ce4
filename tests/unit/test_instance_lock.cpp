// The instance lock: one holder at a time, in a folder only this user writes to, never through a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileScratch.h"
#include "core/InstanceLock.h"

namespace rxm::test {
namespace {

namespace fs = std::filesystem;

// The expected names are rebuilt from the real user id, so the tests hold for whichever user runs
// them. The same number appears in the lock file and in the private folder.
std::string LockName() { return "rxmwin-" + std::to_string(::getuid()) + ".lock"; }
std::string PrivateName() { return "rxmwin-" + std::to_string(::getuid()); }

// With a runtime folder given, the lock file lies directly in it. With an empty one it lies in a
// private subfolder of the second argument, made with mode 0700. The second Acquire fails while
// the first holder lives, and its empty Refusal sets a held lock apart from a rejected path.
TEST(InstanceLock, OnlyOneHolderInTheRuntimeFolderOrAPrivateOne) {
  for (const bool runtime : {true, false}) {
    SCOPED_TRACE(runtime ? "XDG_RUNTIME_DIR" : "no XDG_RUNTIME_DIR");
    ScratchDir dir;
    const std::string given = runtime ? dir.path() : "";
    InstanceLock first;
    EXPECT_TRUE(first.Acquire(given, dir.path()));
    {
      InstanceLock second;
      EXPECT_FALSE(second.Acquire(given, dir.path()));
      EXPECT_EQ(second.Refusal(), "");
    }
    const std::string folder = runtime ? dir.path() : dir / PrivateName();
    EXPECT_TRUE(fs::is_regular_file(folder + "/" + LockName()));
    if (!runtime) {
      EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700));
    }
  }
  ScratchDir dir;
  {
    // The inner scope ends this holder before the next one tries, so the release comes from the
    // destructor and not from a call.
    InstanceLock ended;
    ASSERT_TRUE(ended.Acquire(dir.path()));
  }
  InstanceLock next;
  EXPECT_TRUE(next.Acquire(dir.path()));  // the lock goes with its holder
}

TEST(InstanceLock, LinksAndFoldersOrFilesNotOursAreNotUsedAndStayUntouched) {
  struct Case {
    const char* what;
    bool runtime;                                    // the lock lies in the given runtime folder
    std::function<bool(const ScratchDir&)> plant;   // false when this user cannot plant it
    const char* refusal;
  };
  // The victim has known content, so a lock file opened or emptied through the link would show as
  // a changed file.
  const auto victim = [](const ScratchDir& d) { WriteFile(d / "victim", ToBytes("precious")); };
  const Case cases[] = {
      {"a link at the lock file", true,
       [&](const ScratchDir& d) {
         victim(d);
         fs::create_symlink(d / "victim", d / LockName());
         return true;
       },
       "is a link"},
      {"a link at the lock file in the private folder", false,
       [&](const ScratchDir& d) {
         victim(d);
         fs::create_directory(d / PrivateName());
         // The mode is set explicitly because create_directory is subject to the umask. With 0700
         // in place, the link inside is the one thing left to refuse.
         fs::permissions(d / PrivateName(), fs::perms(0700));
         fs::create_symlink(d / "victim", d / (PrivateName() + "/" + LockName()));
         return true;
       },
       "is a link"},
      {"a link at the private folder", false,
       [&](const ScratchDir& d) {
         victim(d);
         fs::create_directory(d / "elsewhere");
         fs::create_symlink(d / "elsewhere", d / PrivateName());
         return true;
       },
       "is a link, not yours, or open to others"},
      {"a private folder open to others", false,
       [](const ScratchDir& d) {
         fs::create_directory(d / PrivateName());
         // Without this call a usual umask would strip the write bits for others, and the folder
         // would not be open.
         fs::permissions(d / PrivateName(), fs::perms(0777));
         return true;
       },
       "is a link, not yours, or open to others"},
      {"a lock file of another user", true,
       [](const ScratchDir& d) {
         WriteFile(d / LockName(), {});
         // Giving a file away needs root. For other users the && stops before chown, the result is
         // false and the loop skips the case.
         return ::geteuid() == 0 && ::chown((d / LockName()).c_str(), 4321, 4321) == 0;
       },
       "is not a file of yours"},
      {"a private folder of another user", false,
       [](const ScratchDir& d) {
         fs::create_directory(d / PrivateName());
         fs::permissions(d / PrivateName(), fs::perms(0700));
         return ::geteuid() == 0 && ::chown((d / PrivateName()).c_str(), 4321, 4321) == 0;
       },
       "is a link, not yours, or open to others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.plant(dir)) continue;  // needs root
    InstanceLock lock;
    // Acquire returns true although no lock was taken. The reason is left in Refusal, which is how
    // a caller can tell this from a real hold.
    EXPECT_TRUE(lock.Acquire(c.runtime ? dir.path() : "", dir.path()));  // behaves as the only instance
    EXPECT_NE(lock.Refusal().find(c.refusal), std::string::npos) << lock.Refusal();
    if (fs::exists(dir / "victim")) {
      EXPECT_EQ(ReadWholeFile(dir / "victim"), ToBytes("precious"));
    }
    // A lock file here would mean that the link at the private folder was followed.
    EXPECT_FALSE(fs::exists(dir / ("elsewhere/" + LockName())));
  }
}

}  // namespace
}  // namespace rxm::test
