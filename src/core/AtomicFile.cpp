#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rxm {

namespace {

// The folder part of path, "." when it has none.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The process's file-creation mask; read from /proc because umask() can only be read by changing it.
mode_t CurrentUmask() {
  mode_t mask = 022;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value & 0777);
        break;
      }
    }
    std::fclose(f);
  }
  return mask;
}

// The file a save really replaces: a symbolic link is followed, so the link itself stays.
std::string ResolveTarget(const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  char* real = realpath(target.c_str(), nullptr);
  if (!real) return target;  // a dangling link is replaced like a missing file
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// Temporary files are ".rxm~PID.XXXXXX": short whatever the target's name (a name near the 255-byte limit
// must still be saved), and naming the process that writes them.
constexpr char kTempPrefix[] = ".rxm~";
constexpr std::size_t kTempRandom = 6;  // the X's mkstemp fills in

// The writer's process id of a temporary file's name; 0 when name is no temporary file of ours.
pid_t WriterOfTemporary(const char* name) {
  const std::size_t prefix = sizeof kTempPrefix - 1;
  if (std::strncmp(name, kTempPrefix, prefix) != 0) return 0;
  const char* p = name + prefix;
  long pid = 0;
  const char* digits = p;
  while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
  if (p == digits || *p != '.' || std::strlen(p + 1) != kTempRandom) return 0;
  return static_cast<pid_t>(pid);
}

// A save killed midway leaves its temporary file: remove those of our user whose writer no longer runs.
// Another live process's file, and this process's own, are in use and stay.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const pid_t writer = WriterOfTemporary(e->d_name);
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Create(const std::string& target) {
  Discard();
  failed_ = false;
  refusal_.clear();
  target_ = ResolveTarget(target);
  // The rename would put a plain file in the place of a pipe or a device (also one a link points to).
  // A folder is left to the rename, which refuses it.
  struct stat existing {};
  const bool replaces = stat(target_.c_str(), &existing) == 0;
  if (replaces && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) return false;
  if (replaces && S_ISREG(existing.st_mode) && existing.st_nlink > 1) {
    refusal_ = "\"" + target_ + "\" has " + std::to_string(existing.st_nlink) +
               " names (hard links); saving would part it from the others. Save it under another name.";
    return false;
  }
  const std::string folder = FolderOf(target_);
  RemoveStaleTemporaries(folder);
  // A random name, created only where nothing stands, never through a link planted there.
  std::string pattern = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "." + std::string(kTempRandom, 'X');
  const int fd = mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  fd_ = fd;
  temp_ = pattern;
  if (!replaces) {
    fchmod(fd_, 0666 & ~CurrentUmask());  // mkstemp makes the file private
    return true;
  }
  // The replaced file's owner and group, as far as this user may give them (a user may give a group it is in);
  // then its mode, since a change of owner clears the set-id bits. A set-id bit whose owner or group could
  // not be kept is not handed to the new one.
  mode_t mode = existing.st_mode & 07777;
  if (fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
    mode &= ~S_ISUID;
    if (fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) mode &= ~S_ISGID;
  }
  fchmod(fd_, mode);
  return true;
}

bool AtomicFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || failed_) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return false;
    }
    if (n == 0) {  // no progress and no error: the disk will not take more
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0 || failed_) {
    Discard();
    return false;
  }
  const bool synced = fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temp_.clear();
  // Make the rename itself durable; the new file is already in place if this fails.
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return true;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace rxm
