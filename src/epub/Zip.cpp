/*
 * Builds a ZIP archive in two strings that grow side by side: Add appends a local header and body
 * to data_ and the matching central record to directory_. Finish joins the two and appends the end
 * record. Limits are checked before either string is touched, so a refused entry leaves no partial
 * bytes, but it sets failed_, after which Add and Finish both return false.
 */
#include "epub/Zip.h"

#include <zlib.h>

#include <limits>

namespace rxm {
namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersionNeeded = 20;  // 2.0: deflate

void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

// Low half first, so 0x04034B50 comes out as the bytes 50 4B 03 04.
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The raw deflate stream of bytes; empty when zlib fails.
std::string Deflate(std::string_view bytes) {
  z_stream z{};
  // Negative window bits give raw deflate without the zlib header and trailer, which is what ZIP
  // method 8 holds.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // With room for deflateBound bytes, one deflate call with Z_FINISH can complete, so no loop is
  // needed.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return status == Z_STREAM_END ? out : std::string();
}

}  // namespace

ZipArchive::ZipArchive(std::time_t modified) {
  std::tm t{};
  gmtime_r(&modified, &t);
  if (t.tm_year < 80) t = std::tm{0, 0, 0, 1, 0, 80, 0, 0, 0, 0, nullptr};  // the format starts in 1980
  // Seconds are kept in steps of two: 13:45:30 gives 13 << 11 | 45 << 5 | 15 = 0x6DAF.
  time_ = static_cast<std::uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  date_ = static_cast<std::uint16_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

bool ZipArchive::Add(std::string_view name, std::string_view bytes, bool compress) {
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  if (failed_ || entries_ == std::numeric_limits<std::uint16_t>::max() || bytes.size() >= kLimit ||
      name.size() > std::numeric_limits<std::uint16_t>::max()) {
    failed_ = true;
    return false;
  }
  std::string packed;
  if (compress && !bytes.empty()) packed = Deflate(bytes);
  // An empty packed stands for no compression asked, empty input or a zlib failure; all of these
  // are stored, as is a result of equal size.
  const bool deflated = !packed.empty() && packed.size() < bytes.size();
  const std::string_view body = deflated ? std::string_view(packed) : bytes;
  const std::uint32_t crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  const std::uint64_t offset = data_.size();
  // 30, 46 and 22 are the fixed sizes of the local header, central record and end record; the name
  // is counted twice because both headers carry it.
  if (offset + 30 + name.size() + body.size() + directory_.size() + 46 + name.size() + 22 >= kLimit) {
    failed_ = true;
    return false;
  }
  const auto common = [&](std::string& out) {
    Put16(out, kVersionNeeded);
    Put16(out, 0);  // no flags: the names are ASCII
    Put16(out, deflated ? kDeflated : kStored);
    Put16(out, time_);
    Put16(out, date_);
    Put32(out, crc);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    Put32(out, static_cast<std::uint32_t>(bytes.size()));
    Put16(out, static_cast<std::uint32_t>(name.size()));
  };
  Put32(data_, 0x04034B50);
  common(data_);
  Put16(data_, 0);  // no extra field
  data_ += name;
  data_ += body;

  Put32(directory_, 0x02014B50);
  Put16(directory_, 0x0300 | kVersionNeeded);  // made on Unix
  common(directory_);
  Put16(directory_, 0);  // no extra field
  Put16(directory_, 0);  // no comment
  Put16(directory_, 0);  // disk 0
  Put16(directory_, 0);  // internal attributes
  Put32(directory_, 0100644u << 16);  // a plain file, rw-r--r--
  // Taken before the local header was appended; it counts from the archive's start because Finish
  // puts data_ first.
  Put32(directory_, static_cast<std::uint32_t>(offset));
  directory_ += name;
  ++entries_;
  return true;
}

bool ZipArchive::Finish(std::string& out) {
  if (failed_) return false;
  out = data_ + directory_;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, entries_);
  Put16(out, entries_);
  Put32(out, static_cast<std::uint32_t>(directory_.size()));
  Put32(out, static_cast<std::uint32_t>(data_.size()));
  Put16(out, 0);  // no comment
  return true;
}

}  // namespace rxm
