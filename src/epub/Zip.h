// A ZIP archive made in memory, as the EPUB container wants it: entries in the given order, each stored or
// deflated (zlib), no ZIP64.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace rxm {

class ZipArchive {
 public:
  explicit ZipArchive(std::time_t modified);  // the entries' time, in UTC

  // Adds an entry; deflated when compress and deflating makes it smaller, otherwise stored. False (and
  // the archive unusable) when the archive would outgrow the format's 4 GiB or 65,535 entries.
  bool Add(std::string_view name, std::string_view bytes, bool compress);
  // The archive's bytes with its central directory; false as Add.
  bool Finish(std::string& out);

 private:
  std::string data_;       // local headers and entries so far
  std::string directory_;  // the central directory's records so far
  std::uint16_t entries_ = 0;
  std::uint16_t time_ = 0;  // MS-DOS time and date
  std::uint16_t date_ = 0;
  bool failed_ = false;
};

}  // namespace rxm
