#include "files/Recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/AtomicFile.h"
#include "core/SettingsRecord.h"
#include "core/WorkBuffers.h"
#include "files/Document.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

// The layout of a copy, little-endian: a preamble of its own, then the document exactly as a save writes it.
//   0  8  magic "RXMRCVR2" ("RXMRCVR1": the same without the fifth string)
//   8  4  preamble size (where the document starts)
//  12  4  document size
//  16  8  checksum (FNV-1a, 64 bits) of every byte from offset 24 to the end
//  24  8  owner's process id
//  32  8  owner's start time
//  40  8  when it was written, milliseconds since the epoch
//  48     five strings, each a 16-bit length and its bytes: boot id, host, document name, document path, and
//         the text's look-alike choices (a byte a shared code)
constexpr char kMagic[] = "RXMRCVR2";
constexpr char kFourStringsMagic[] = "RXMRCVR1";  // copies written before the choices were kept
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kChecksumAt = 16;
constexpr std::size_t kCheckedFrom = 24;
constexpr std::size_t kFixedSize = 48;
constexpr std::size_t kMaxBootId = 64;
constexpr std::size_t kMaxHost = 255;
constexpr std::size_t kMaxName = 255;  // DocumentName's limit
constexpr std::size_t kMaxPath = 4096;
constexpr std::size_t kMaxVariants = kSharedCodes.size();
constexpr std::size_t kMaxPreamble = kFixedSize + 5 * 2 + kMaxBootId + kMaxHost + kMaxName + kMaxPath + kMaxVariants;
// The largest text any copy of the program can hold.
constexpr std::size_t kMaxDocument = kDocumentHeaderSize + static_cast<std::size_t>(kTextSizes[0]);

constexpr char kFilePrefix[] = "rxmwin-";
constexpr char kFileSuffix[] = ".recovery";

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ULL;
  }
  return h;
}

void PutUint(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void SetUint(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutString(std::vector<std::uint8_t>& out, std::string_view s, std::size_t limit) {
  s = s.substr(0, limit);
  PutUint(out, s.size(), 2);
  out.insert(out.end(), s.begin(), s.end());
}

// Reads the preamble's fields in order; any read past its end marks it bad.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  std::uint64_t Uint(int n) {
    if (!Has(static_cast<std::size_t>(n))) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  std::string String(std::size_t limit) {
    const std::size_t n = Uint(2);
    if (n > limit || !Has(n)) {
      bad_ = true;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }
  bool Bad() const { return bad_; }
  std::size_t At() const { return at_; }

 private:
  bool Has(std::size_t n) {
    if (at_ + n > bytes_.size()) bad_ = true;
    return !bad_;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_;
  bool bad_ = false;
};

bool HasMagic(std::span<const std::uint8_t> bytes, const char* magic) {
  return bytes.size() >= kMagicSize && std::memcmp(bytes.data(), magic, kMagicSize) == 0;
}

// The preamble's strings after its fixed fields, and where they end; the choices only in a copy that has
// them.
struct PreambleStrings {
  std::string bootId, host, name, path;
  std::array<std::uint8_t, kSharedCodes.size()> variants{};
  std::size_t end = 0;
};

std::optional<PreambleStrings> ReadPreambleStrings(std::span<const std::uint8_t> bytes, bool withChoices) {
  Reader r(bytes, kFixedSize);
  PreambleStrings s;
  s.bootId = r.String(kMaxBootId);
  s.host = r.String(kMaxHost);
  s.name = r.String(kMaxName);
  s.path = r.String(kMaxPath);
  if (withChoices) {
    const std::string variants = r.String(kMaxVariants);
    std::copy(variants.begin(), variants.end(), s.variants.begin());
  }
  if (r.Bad()) return std::nullopt;
  s.end = r.At();
  return s;
}

// A copy of the older layout says so by its magic; a damaged magic is read as the newer one's.
bool HasChoices(std::span<const std::uint8_t> bytes) { return !HasMagic(bytes, kFourStringsMagic); }

// What the preamble says.
struct Preamble {
  std::size_t size = 0;          // where the document starts
  std::size_t documentSize = 0;  // the document's bytes
  RecoveryEntry entry;           // owner and time; file is left empty
  std::string name;
  std::string path;
  std::array<std::uint8_t, kSharedCodes.size()> variants{};
};

// A name to show and to save under: no folder in it, nothing a caption could not show.
bool IsUsableName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && !HasControlCharacter(name);
}

// The stored path is only a name to save under later: absolute, or empty for a new document.
bool IsUsablePath(std::string_view path) {
  return path.empty() || (path.front() == '/' && path.find('\0') == std::string_view::npos);
}

// The preamble at the start of bytes; fileSize is the whole copy's size, which the preamble must account for.
std::optional<Preamble> DecodePreamble(std::span<const std::uint8_t> bytes, std::uint64_t fileSize) {
  if (bytes.size() < kFixedSize || (!HasMagic(bytes, kMagic) && !HasMagic(bytes, kFourStringsMagic))) return std::nullopt;
  Reader r(bytes, kMagicSize);
  Preamble p;
  p.size = r.Uint(4);
  p.documentSize = r.Uint(4);
  r.Uint(8);  // the checksum, checked over the whole copy
  p.entry.owner.pid = static_cast<std::int64_t>(r.Uint(8));
  p.entry.owner.startTime = r.Uint(8);
  p.entry.writtenMs = static_cast<std::int64_t>(r.Uint(8));
  std::optional<PreambleStrings> strings = ReadPreambleStrings(bytes, HasChoices(bytes));
  if (r.Bad() || !strings || strings->end != p.size || p.size > kMaxPreamble) return std::nullopt;
  p.entry.owner.bootId = std::move(strings->bootId);
  p.entry.owner.host = std::move(strings->host);
  p.name = std::move(strings->name);
  p.path = std::move(strings->path);
  p.variants = strings->variants;
  if (p.documentSize < kDocumentHeaderSize || p.documentSize > kMaxDocument) return std::nullopt;
  if (fileSize != p.size + p.documentSize) return std::nullopt;
  if (p.entry.owner.pid <= 0 || !IsUsableName(p.name) || !IsUsablePath(p.path)) return std::nullopt;
  return p;
}

// The document part passes the document reader's checks and its caret lies on its own text and grid.
bool IsSoundDocument(std::span<const std::uint8_t> document) {
  std::array<std::uint8_t, kDocumentHeaderSize> header{};
  std::copy_n(document.begin(), kDocumentHeaderSize, header.begin());
  header[7] = 0;
  if (FormatOfHeader(header) != DocumentFormat::Current) return false;
  SettingsRecord record;
  std::copy_n(header.begin(), kSettingsRecordSize, record.bytes.begin());
  // The grid as the restore will bring it into range; a copy written here always has its caret on it.
  Settings grid;
  DecodeSettings(record, grid);
  SanitizeSettings(grid, Settings{});
  const CaretRecord caret = RecordCaret(record);
  const auto cells = static_cast<std::int64_t>((document.size() - kDocumentHeaderSize) / 2);
  return caret.pageStart >= 0 && caret.pageStart <= cells && caret.line >= 0 && caret.line < grid.gyouSuu &&
         caret.cell >= 0 && caret.cell <= grid.ketaSuu;
}

// A file descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens file for reading when it is a regular file of this user, not through a link; its size in size.
int OpenOwnFile(const std::string& file, std::uint64_t& size) {
  // Non-blocking so that a pipe planted under a copy's name cannot hang the start.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

// Reads up to n bytes from the start of fd.
std::vector<std::uint8_t> ReadStart(int fd, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, bytes.data() + done, n - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

// The owner a copy's file name gives, written apart from its bytes: its process id and start time.
RecoveryOwner OwnerOfName(std::string_view name) {
  RecoveryOwner owner;
  name.remove_prefix(std::string_view(kFilePrefix).size());
  const auto number = [&name](auto& into) {
    std::uint64_t v = 0;
    while (!name.empty() && name.front() >= '0' && name.front() <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(name.front() - '0');
      name.remove_prefix(1);
    }
    if (!name.empty()) name.remove_prefix(1);
    into = static_cast<std::remove_reference_t<decltype(into)>>(v);
  };
  number(owner.pid);
  number(owner.startTime);
  return owner;
}

bool HasDocumentMagic(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes.size() >= at + kDocumentHeaderSize &&
         FormatOfHeader(bytes.subspan(at).first<kDocumentHeaderSize>()) == DocumentFormat::Current;
}

// Where a damaged copy's document starts. The preamble says it three ways (its own size, the document's size
// from the end, the end of its strings): one of them at a document's magic, else two that agree, else the
// first document's magic after the fixed fields.
std::optional<std::size_t> DamagedDocumentAt(std::span<const std::uint8_t> bytes, std::optional<std::size_t> stringsEnd) {
  std::vector<std::size_t> says;
  if (bytes.size() >= kChecksumAt) {
    Reader r(bytes, kMagicSize);
    says.push_back(r.Uint(4));
    const std::size_t documentSize = r.Uint(4);
    if (documentSize <= bytes.size()) says.push_back(bytes.size() - documentSize);
  }
  if (stringsEnd) says.push_back(*stringsEnd);
  std::erase_if(says, [&](std::size_t at) { return at < kFixedSize || at > kMaxPreamble || at > bytes.size(); });
  for (const std::size_t at : says) {
    if (HasDocumentMagic(bytes, at)) return at;
  }
  for (std::size_t i = 0; i < says.size(); ++i) {
    for (std::size_t j = i + 1; j < says.size(); ++j) {
      if (says[i] == says[j]) return says[i];
    }
  }
  for (std::size_t at = kFixedSize; at <= kMaxPreamble; ++at) {
    if (HasDocumentMagic(bytes, at)) return at;
  }
  return std::nullopt;
}

// A header that does not pass keeps its settings without its caret when that is what was wrong, else
// standIn takes its place.
void MendHeader(std::vector<std::uint8_t>& document, std::span<const std::uint8_t> standIn) {
  if (IsSoundDocument(document)) return;
  if (FormatOfHeader(std::span(document).first<kDocumentHeaderSize>()) == DocumentFormat::Current) {
    SettingsRecord record;
    std::copy_n(document.begin(), kSettingsRecordSize, record.bytes.begin());
    PutRecordCaret(record, {0, 0, 0});
    std::copy(record.bytes.begin(), record.bytes.end(), document.begin());
    if (IsSoundDocument(document)) return;
  }
  std::copy_n(standIn.begin(), std::min<std::size_t>(standIn.size(), kDocumentHeaderSize), document.begin());
}

// What can be read of a copy that failed its checks; its owner as its file's name gives it.
std::optional<RecoveryCopy> SalvageCopy(std::span<const std::uint8_t> bytes, const RecoveryOwner& named,
                                        std::span<const std::uint8_t> standIn) {
  std::optional<PreambleStrings> strings = ReadPreambleStrings(bytes, HasChoices(bytes));
  const std::optional<std::size_t> at = DamagedDocumentAt(bytes, strings ? std::optional(strings->end) : std::nullopt);
  if (!at || bytes.size() < *at + kDocumentHeaderSize) return std::nullopt;  // no text left to tell
  // A spoilt magic may belong to either layout: the one whose strings end where the document starts.
  if (!strings || strings->end != *at) {
    if (auto other = ReadPreambleStrings(bytes, !HasChoices(bytes)); other && other->end == *at) strings = other;
  }
  RecoveryCopy copy;
  copy.damaged = true;
  copy.entry.owner = named;
  if (strings && strings->end == *at) {
    copy.entry.owner.bootId = strings->bootId;
    copy.entry.owner.host = strings->host;
    if (IsUsableName(strings->name)) copy.snapshot.name = strings->name;
    if (IsUsablePath(strings->path)) copy.snapshot.path = strings->path;
    copy.snapshot.variants = strings->variants;
  }
  if (copy.snapshot.name.empty()) {
    copy.snapshot.name = kNewDocumentName;
    copy.snapshot.path.clear();
  }
  copy.snapshot.document.assign(bytes.begin() + static_cast<std::ptrdiff_t>(*at), bytes.end());
  MendHeader(copy.snapshot.document, standIn);
  return copy;
}

// The owner of a copy whose preamble cannot be read, to ask whether it runs: its file's name, on this
// machine unless its strings say otherwise.
RecoveryOwner DamagedOwner(std::string_view name, std::span<const std::uint8_t> start) {
  RecoveryOwner owner = OwnerOfName(name);
  const RecoveryOwner self = ThisProcess();
  owner.bootId = self.bootId;
  owner.host = self.host;
  if (const std::optional<PreambleStrings> s = ReadPreambleStrings(start, HasChoices(start))) {
    owner.bootId = s->bootId;
    owner.host = s->host;
  }
  return owner;
}

std::int64_t ModifiedMs(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

bool IsCopyName(std::string_view name) {
  const std::string_view prefix(kFilePrefix), suffix(kFileSuffix);
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
    return false;
  }
  const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(middle.begin(), middle.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// mkdir -p with private folders; true when the folder exists afterwards.
bool MakeFolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const auto slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolder(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool HasControlCharacter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string RecoveryFolder(const std::string& stateDir) { return stateDir + "/recovery"; }

std::string RecoveryFileName(const RecoveryOwner& owner) {
  return kFilePrefix + std::to_string(owner.pid) + "-" + std::to_string(owner.startTime) + kFileSuffix;
}

std::vector<std::uint8_t> EncodeRecoveryCopy(const RecoveryOwner& owner, const RecoverySnapshot& snapshot,
                                             std::int64_t writtenMs) {
  std::vector<std::uint8_t> out;
  out.reserve(kMaxPreamble + snapshot.document.size());
  out.insert(out.end(), kMagic, kMagic + kMagicSize);
  PutUint(out, 0, 4);  // the preamble's size, known at its end
  PutUint(out, snapshot.document.size(), 4);
  PutUint(out, 0, 8);  // the checksum, known last
  PutUint(out, static_cast<std::uint64_t>(owner.pid), 8);
  PutUint(out, owner.startTime, 8);
  PutUint(out, static_cast<std::uint64_t>(writtenMs), 8);
  PutString(out, owner.bootId, kMaxBootId);
  PutString(out, owner.host, kMaxHost);
  PutString(out, snapshot.name, kMaxName);
  PutString(out, snapshot.path, kMaxPath);
  PutString(out, std::string_view(reinterpret_cast<const char*>(snapshot.variants.data()), snapshot.variants.size()),
            kMaxVariants);
  SetUint(out, kMagicSize, out.size(), 4);
  out.insert(out.end(), snapshot.document.begin(), snapshot.document.end());
  SealRecoveryCopy(out);
  return out;
}

void SealRecoveryCopy(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kCheckedFrom) return;
  SetUint(bytes, kChecksumAt, Fnv1a(std::span(bytes).subspan(kCheckedFrom)), 8);
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(const std::vector<std::uint8_t>& bytes) {
  std::optional<Preamble> p = DecodePreamble(bytes, bytes.size());
  if (!p) return std::nullopt;
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored |= static_cast<std::uint64_t>(bytes[kChecksumAt + static_cast<std::size_t>(i)]) << (8 * i);
  if (stored != Fnv1a(std::span(bytes).subspan(kCheckedFrom))) return std::nullopt;
  const auto document = std::span(bytes).subspan(p->size);
  if (!IsSoundDocument(document)) return std::nullopt;
  RecoveryCopy copy;
  copy.entry = p->entry;
  copy.snapshot.name = std::move(p->name);
  copy.snapshot.path = std::move(p->path);
  copy.snapshot.variants = p->variants;
  copy.snapshot.document.assign(document.begin(), document.end());
  return copy;
}

bool WriteRecoveryCopy(const std::string& folder, const RecoveryOwner& owner, const RecoverySnapshot& snapshot,
                       std::int64_t writtenMs) {
  if (!MakeFolder(folder)) return false;
  const std::string target = folder + "/" + RecoveryFileName(owner);
  // The atomic file follows a link and takes the replaced file's mode: only a private regular file may stand
  // there first, so that the copy is never readable by others, not even for a moment.
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 077) != 0)) {
    ::unlink(target.c_str());
  }
  const int placeholder = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (placeholder >= 0) ::close(placeholder);
  const std::vector<std::uint8_t> bytes = EncodeRecoveryCopy(owner, snapshot, writtenMs);
  AtomicFile out;
  if (out.Create(target) && out.Write(bytes) && out.Commit()) return true;
  if (placeholder >= 0) ::unlink(target.c_str());  // an empty file is no copy
  return false;
}

std::optional<RecoveryCopy> ReadRecoveryCopy(const std::string& file) {
  std::uint64_t size = 0;
  const Fd fd(OpenOwnFile(file, size));
  if (fd.get() < 0 || size > kMaxPreamble + kMaxDocument) return std::nullopt;
  const std::vector<std::uint8_t> bytes = ReadStart(fd.get(), static_cast<std::size_t>(size));
  if (bytes.size() != size) return std::nullopt;
  std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(bytes);
  if (copy) copy->entry.file = file;
  return copy;
}

std::optional<RecoveryCopy> ReadFoundCopy(const std::string& file, std::span<const std::uint8_t> standIn) {
  std::uint64_t size = 0;
  const Fd fd(OpenOwnFile(file, size));
  if (fd.get() < 0) return std::nullopt;
  const std::vector<std::uint8_t> bytes =
      ReadStart(fd.get(), static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxPreamble + kMaxDocument)));
  std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(bytes);
  if (!copy || bytes.size() != size) {
    const std::string name = std::filesystem::path(file).filename().string();
    copy = SalvageCopy(bytes, DamagedOwner(name, bytes), standIn);
    if (copy) copy->entry.writtenMs = ModifiedMs(fd.get());
  }
  if (copy) copy->entry.file = file;
  return copy;
}

std::vector<RecoveryEntry> ListOrphanedCopies(const std::string& folder) {
  std::vector<RecoveryEntry> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsCopyName(name)) continue;  // temporary files of a write, and whatever else lies there
    const std::string file = it->path().string();
    std::uint64_t size = 0;
    const Fd fd(OpenOwnFile(file, size));
    if (fd.get() < 0) continue;
    if (size == 0) continue;  // the place held for a first copy that was never written
    const std::vector<std::uint8_t> start = ReadStart(fd.get(), kMaxPreamble);
    const std::optional<Preamble> p = DecodePreamble(start, size);
    RecoveryEntry entry;
    if (p) {
      entry = p->entry;
    } else {
      entry.owner = DamagedOwner(name, start);
      entry.writtenMs = ModifiedMs(fd.get());
    }
    if (StateOfOwner(entry.owner) == OwnerState::Running) continue;
    entry.file = file;
    found.push_back(std::move(entry));
  }
  std::sort(found.begin(), found.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) {
    return a.writtenMs != b.writtenMs ? a.writtenMs > b.writtenMs : a.file < b.file;
  });
  return found;
}

RecoveryClaim::RecoveryClaim(const std::string& file) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RecoveryClaim::~RecoveryClaim() {
  if (fd_ >= 0) ::close(fd_);
}

bool RemoveRecoveryCopy(const std::string& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

}  // namespace rxm
