// Recovery copies on disk: their names and format, and writing, listing, reading and removing them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp932Variants.h"
#include "files/RecoveryOwner.h"

namespace rxm {

// What a copy holds: the name and full path the document goes by, and the document image a save would write.
struct RecoverySnapshot {
  std::string name;                    // DocumentName
  std::string path;                    // the full path behind it; empty for a new document
  std::vector<std::uint8_t> document;  // the 256-byte header, then the cells
  // Which character each shared code of the text stands for (CharVariants::Choices): a document has no
  // room for it, a copy keeps it so that a restored ¥ is not written back as a backslash.
  std::array<std::uint8_t, kSharedCodes.size()> variants{};
};

// A copy as found in the folder.
struct RecoveryEntry {
  std::string file;            // its full path
  RecoveryOwner owner;         // the process that wrote it
  std::int64_t writtenMs = 0;  // when, in milliseconds since the epoch
};

// The copy read and checked whole.
struct RecoveryCopy {
  RecoveryEntry entry;        // where it lies and whose it is
  RecoverySnapshot snapshot;  // what it holds
  bool damaged = false;       // it failed its checks: snapshot holds what could be read of it
};

// True when s holds a character a caption or message cannot show.
bool HasControlCharacter(std::string_view s);

// The folder of copies under the program's state folder.
std::string RecoveryFolder(const std::string& stateDir);

// The name of owner's copy in that folder: one copy per process.
std::string RecoveryFileName(const RecoveryOwner& owner);

// The bytes of a copy, checksum included.
std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryOwner& owner, const RecoverySnapshot& snapshot,
                                             std::int64_t writtenMs);

// Puts into bytes the checksum of what follows it; for a copy built by hand.
void SealRecoveryCopy(std::vector<std::uint8_t>& bytes);

// The copy in bytes, or nullopt when anything in it is damaged, out of bounds or not a current document.
std::optional<RecoveryCopy> DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes);

// Writes owner's copy atomically into folder (made when missing), private; false leaves an earlier copy whole.
bool WriteRecoveryCopy(const std::string& folder, const RecoveryOwner& owner, const RecoverySnapshot& snapshot,
                       std::int64_t writtenMs);

// The copy in file when it is a regular file of this user (no link is followed) holding a sound copy.
std::optional<RecoveryCopy> ReadRecoveryCopy(const std::string& file);

// The copy in file as far as it can be read: whole, or when damaged, what of its document could be read
// (damaged set; the new document's name when its own cannot be trusted, standIn's 256 bytes for a document
// header that was lost). Nullopt when it is no regular file of this user, or no text can be found in it.
std::optional<RecoveryCopy> ReadFoundCopy(const std::string& file, std::span<const std::uint8_t> standIn);

// The copies in folder whose owners no longer run or ran on another machine, newest first, damaged ones
// too (their owner as their file's name gives it); nothing else in the folder is looked into.
std::vector<RecoveryEntry> ListOrphanedCopies(const std::string& folder);

// Holds a copy against every other run while this one offers it, so that two starts never both restore it.
class RecoveryClaim {
 public:
  // Claims file; Held is false when another run holds it or it cannot be opened.
  explicit RecoveryClaim(const std::string& file);
  RecoveryClaim(const RecoveryClaim&) = delete;
  RecoveryClaim& operator=(const RecoveryClaim&) = delete;
  ~RecoveryClaim();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes a copy; true when it is gone.
bool RemoveRecoveryCopy(const std::string& file);

}  // namespace rxm
