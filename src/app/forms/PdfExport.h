// rxmwin --pdf: every manuscript page of a file written to a PDF through the print command's drawing, without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rxm {

// What the command line asks for.
struct PdfRequest {
  std::string out;           // the PDF to write
  std::string file;          // the document or text file to read
  std::string paper = "A4";  // A3, A4, A5, B4, B5 or Letter
};

// The command line's request when it asks for a PDF or for help; error is set for a malformed one.
struct PdfCommandLine {
  bool pdf = false;    // --pdf was given
  bool help = false;   // --help was given
  bool version = false;  // --version was given
  PdfRequest request;  // when pdf
  std::string error;   // what is wrong with the arguments, empty when nothing
};
PdfCommandLine ParsePdfCommandLine(const std::vector<std::string>& args);

// The options, for --help.
std::string PdfUsage();

// The name and version, for --version.
inline constexpr char kVersionLine[] = "rxmwin (RXM) " RXM_VERSION "\n";

// Writes the PDF; the exit status: 0 when the PDF is complete, 1 otherwise (with a message on stderr).
int RunPdfExport(int argc, char** argv, const PdfRequest& request);

}  // namespace rxm
