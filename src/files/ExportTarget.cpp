/*
 * Decides whether an export may write to a path by a chain of tests, each returning its own
 * message; an empty string means the path passed them all.
 */
#include "files/ExportTarget.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/InputFile.h"
#include "core/NoCase.h"

namespace rxm {
namespace {

// Whether the regular file at path is empty or begins with magic; false when it cannot be read.
bool EmptyOrBeginsWith(const std::string& path, std::string_view magic) {
  const std::unique_ptr<InputFile> in = OpenInputFile(path);
  if (!in) return false;
  std::string head(magic.size(), '\0');
  const std::size_t got = in->Read({reinterpret_cast<std::uint8_t*>(head.data()), head.size()});
  // A file shorter than magic passes when its bytes are the beginning of magic.
  return got == 0 || std::string_view(head).substr(0, got) == magic;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

std::string RefuseExportTarget(const std::string& out, const std::string& input, std::string_view extension,
                               std::string_view magic) {
  struct stat outStat {};
  const bool exists = ::stat(out.c_str(), &outStat) == 0;
  // ENOENT just means a new file; after other errors, such as a denied folder, it is unknown what
  // lies there.
  if (!exists && errno != ENOENT) {
    return Quoted(out) + " cannot be examined (" + std::strerror(errno) + "); it is not written";
  }
  if (exists) {
    struct stat inStat {};
    // Device and inode together identify a file, so links and different spellings of the path are
    // caught.
    if (::stat(input.c_str(), &inStat) == 0 && inStat.st_dev == outStat.st_dev && inStat.st_ino == outStat.st_ino) {
      return Quoted(out) + " is the file being exported; it is not replaced";
    }
    // Tested before EmptyOrBeginsWith opens the file, since opening a pipe can block.
    if (!S_ISREG(outStat.st_mode)) {
      return Quoted(out) + " is not a regular file (a folder, pipe or device); it is not replaced";
    }
  }
  if (!EndsWithNoCase(out, extension)) {
    return Quoted(out) + " does not end in " + std::string(extension) + "; it is not written";
  }
  if (exists && !EmptyOrBeginsWith(out, magic)) {
    return Quoted(out) + " exists and is not a " + std::string(extension) + " file; it is not replaced";
  }
  return {};
}

}  // namespace rxm
