// Plain text files, Shift-JIS or UTF-8: read into two-byte cells, written back without the zero fill bytes.
#pragma once

#include <string>

#include "core/Editor.h"
#include "core/InputFile.h"

namespace rxm {

inline constexpr std::size_t kTextChunkSize = 16384;  // what one read takes
inline constexpr char kTextExtension[] = ".txt";

// Asks for a text file and replaces the document by its text; the settings stay. The unsaved-changes
// question is the caller's. Every failure shows its message and leaves the current document as it was.
void OpenTextFile(Editor& ed);

// The same for the file at path, chosen elsewhere (a drop): opened, then imported as LoadTextFile does.
void OpenTextFileAt(Editor& ed, const std::string& path);

// The import after the file is chosen and opened: tells the encoding, converts the text aside into
// cells, then replaces the document named after path and remembers the file's kind and line ends.
// Characters without a code page 932 form become 〓 and are named to the writer.
void LoadTextFile(Editor& ed, InputFile& file, const std::string& path);

// Writes the text without its zero fill bytes to a file chosen in the dialog, in the kind chosen there
// (the opened file's proposed); DocumentName and DocumentSaved do not change. A failed write leaves an
// existing file as it was.
void SaveTextFile(Editor& ed);

}  // namespace rxm
