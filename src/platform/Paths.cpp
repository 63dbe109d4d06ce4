/*
 * Finds the program's folders from the environment and answers small questions about files. Both
 * folder functions prefer the XDG variable, fall back to a path under HOME and give nullopt when
 * neither is usable; only the configuration folder is created here.
 */
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace rxm {
namespace {

// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const auto slash = path.find_last_of('/');
  // Parents come first, as mkdir makes one level. For "/a/b" this recurses on "/a", whose slash at
  // 0 ends the recursion.
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) return false;
  // EEXIST counts as success: another process may have made the folder since the stat above.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A relative value is ignored like an unset one, so the result is absolute or the fallback.
  return (v && *v == '/') ? std::string(v) : fallback;
}

}  // namespace

std::optional<std::string> ConfigDirectory() {
  const char* home = std::getenv("HOME");
  const std::string fallback = (home && *home) ? std::string(home) + "/.config" : std::string();
  const std::string base = EnvOr("XDG_CONFIG_HOME", fallback);
  if (base.empty()) return std::nullopt;
  const std::string dir = base + "/rxmwin";
  if (!MakeDirectories(dir)) return std::nullopt;
  return dir;
}

std::optional<std::string> StateDirectory() {
  const char* home = std::getenv("HOME");
  const std::string fallback = (home && *home) ? std::string(home) + "/.local/state" : std::string();
  const std::string base = EnvOr("XDG_STATE_HOME", fallback);
  if (base.empty()) return std::nullopt;
  return base + "/rxmwin";
}

std::int64_t LastWriteTime(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtime);
}

std::string ProgramFilePath() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink writes no terminating zero, so the length comes from n; a failure gives an empty
  // string.
  return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace rxm
