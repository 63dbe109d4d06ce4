#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rxm {
namespace {

// An open folder that is no link, this user's, and writable by nobody else; -1 otherwise.
int OpenPrivateFolder(const std::string& path, bool mustBePrivate) {
  const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return -1;
  struct stat st {};
  const mode_t others = mustBePrivate ? 077 : 022;
  if (::fstat(dir, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & others) != 0) {
    ::close(dir);
    errno = EPERM;
    return -1;
  }
  return dir;
}

}  // namespace

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::Acquire(const std::string& runtimeDir, const std::string& tmpRoot) {
  refusal_.clear();
  const std::string uid = std::to_string(::getuid());
  // Without a runtime folder the lock lies in a folder of our own, since anyone may plant links in /tmp.
  const bool own = runtimeDir.empty();
  const std::string folder = own ? tmpRoot + "/rxmwin-" + uid : runtimeDir;
  if (own) ::mkdir(folder.c_str(), 0700);
  const int dir = OpenPrivateFolder(folder, own);
  if (dir < 0) {
    if (errno == EPERM || errno == ELOOP || errno == ENOTDIR) {
      refusal_ = "rxmwin: the folder \"" + folder + "\" is a link, not yours, or open to others; no instance lock is used";
    }
    return true;  // no lock to be had: behave as the only instance
  }
  const std::string name = "rxmwin-" + uid + ".lock";
  const int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  const int openError = errno;
  ::close(dir);
  const std::string path = folder + "/" + name;
  if (fd < 0) {
    if (openError == ELOOP) refusal_ = "rxmwin: the lock file \"" + path + "\" is a link; it is not used";
    return true;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    ::close(fd);
    refusal_ = "rxmwin: the lock file \"" + path + "\" is not a file of yours; it is not used";
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return true;
  }
  ::close(fd);
  return false;
}

}  // namespace rxm
