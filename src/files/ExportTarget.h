// Whether an export may write its output file: it never replaces the document it reads, a pipe, a device, a
// folder, or a file of another kind.
#pragma once

#include <string>
#include <string_view>

namespace rxm {

// Empty when out may be written (created or replaced), otherwise a message naming out. Refused: out is
// input itself (the same file, whatever the names), out exists and is not a regular file, out does not end
// in extension (".pdf", compared without case), out exists and is not empty and does not begin with magic.
std::string RefuseExportTarget(const std::string& out, const std::string& input, std::string_view extension,
                               std::string_view magic);

}  // namespace rxm
