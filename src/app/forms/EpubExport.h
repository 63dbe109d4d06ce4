// rxmwin --epub: a document or text file written as a vertical EPUB 3 book, reading the Aozora Bunko
// notation in it, without a window.
#pragma once

#include <string>
#include <vector>

namespace rxm {

struct EpubRequest {
  std::string out;     // the book to write
  std::string file;    // the document or text file to read
  std::string title;   // the book's title; the file's name without its extension when empty
  std::string author;  // none when empty
};

// The command line's request when it names --epub; error is set for a malformed one.
struct EpubCommandLine {
  bool epub = false;    // --epub was given (and --help was not)
  EpubRequest request;  // when epub
  std::string error;    // what is wrong with the arguments, empty when nothing
};
EpubCommandLine ParseEpubCommandLine(const std::vector<std::string>& args);

// The options, for --help.
std::string EpubUsage();

// Writes the book; the exit status: 0 when it is complete, 1 otherwise (with a message on stderr). Notes
// that had no effect are listed on stderr with their lines and do not fail it.
int RunEpubExport(int argc, char** argv, const EpubRequest& request);

// main's hook: runs the export when the command line asks for it; -1 when it does not (the program starts
// as usual), 2 for a malformed request.
int RunEpubCommandLine(int argc, char** argv);

}  // namespace rxm
