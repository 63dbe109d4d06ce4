/*
 * Turns one document or text file into an EPUB container from the command line, without a window.
 * The command-line hook parses the arguments and passes a valid request to the export, which
 * checks the target, reads the text through a short-lived editor, parses its notation, builds the
 * book's files and zips them in memory. The output is created only after the whole archive exists,
 * so a failure in an earlier step ends with a message and status 1 before any writing.
 */
#include "app/forms/EpubExport.h"

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Lifecycle.h"
#include "app/forms/ExportInput.h"
#include "app/forms/TerminalDialogs.h"
#include "core/AtomicFile.h"
#include "epub/EpubBook.h"
#include "epub/Notation.h"
#include "epub/Zip.h"
#include "files/Document.h"
#include "files/ExportTarget.h"
#include "files/TextEncoding.h"
#include "platform/QtSystem.h"

namespace rxm {
namespace {

constexpr char kZipMagic[] = "PK\x03\x04";

// Returns 1 so that an export step can report and leave in one statement; ReadText ignores the
// value and signals failure by its empty result.
int Fail(const std::string& message) {
  std::fprintf(stderr, "rxmwin: %s\n", message.c_str());
  return 1;
}

// A random (version 4) UUID, the book's identifier.
std::string RandomUuid() {
  std::random_device random;
  std::uint8_t b[16];
  for (std::uint8_t& x : b) x = static_cast<std::uint8_t>(random());
  // The high nibble becomes the version and the low one stays random: 0xAB turns into 0x4B. The
  // next line likewise forces the top two bits to binary 10, so 0xFF turns into 0xBF.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  char s[64];
  std::snprintf(s, sizeof s, "urn:uuid:%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return s;
}

std::string UtcStamp(std::time_t now) {
  std::tm t{};
  gmtime_r(&now, &t);
  char s[32];
  std::strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%SZ", &t);
  return s;
}

// The text of request.file as UTF-8, read as the editor opens it; nullopt after a message.
std::optional<std::string> ReadText(int argc, char** argv, const EpubRequest& request) {
  // The readers run in the editor as it starts, which wants the toolkit; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform plugin in this constructor, so the variable has to be set before it.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("rxmwin"));
  TerminalDialogs dialogs;
  dialogs.harmless = kVersion7Text;  // a book needs only the text
  QtSystem system;
  Editor ed(dialogs, system);
  if (!StartWithoutWindow(ed)) return std::nullopt;

  std::optional<std::string> text;
  if (OpenExportInput(ed, request.file)) {
    // An open that reports success is not enough: another path in the editor or a failure noted by
    // the dialogs would put the wrong or a partial text into the book.
    if (ed.document.path != request.file || dialogs.failed) {
      Fail(request.file + " could not be read whole; " + request.out + " is not written");
    } else if (ed.state.lastPos < 0) {
      Fail(request.file + " has no text; " + request.out + " is not written");
    } else {
      // A cell takes two bytes and lastPos is the index of the last one, so lastPos 9 gives 20
      // bytes.
      const Utf8Text utf8 =
          CellsToUtf8({ed.text.bytes.get(), 2 * static_cast<std::size_t>(ed.state.lastPos + 1)});
      if (utf8.unreadable > 0) {
        std::fprintf(stderr, "rxmwin: %zu codes without a Unicode form are written as U+FFFD\n", utf8.unreadable);
      }
      text = utf8.bytes;
    }
  }
  // Reached on success and on a failed read alike; text holds its own copy by now.
  ReleaseWorkBuffers(ed);
  return text;
}

}  // namespace

EpubCommandLine ParseEpubCommandLine(const std::vector<std::string>& args) {
  EpubCommandLine c;
  // Without --epub the other options are the program's own (a file may be named "--title").
  if (std::find(args.begin(), args.end(), "--epub") == args.end()) return c;
  std::vector<std::string> files;
  bool help = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--epub" || a == "--title" || a == "--author") {
      // The next argument is taken as the value whatever it looks like: "--title --author X" sets
      // the title to "--author" and leaves X as a file.
      if (i + 1 >= args.size()) {
        c.error = a + " needs a value";
        return c;
      }
      std::string& value = a == "--epub" ? c.request.out : a == "--title" ? c.request.title : c.request.author;
      value = args[++i];
      if (a == "--epub") c.epub = true;
    } else {
      files.push_back(a);
    }
  }
  // --epub can be present and still not count, as in "--title --epub", where it was consumed as
  // the title. Both cases leave error empty, so the hook returns -1 and the normal start goes on.
  if (help || !c.epub) {
    c.epub = false;
    return c;
  }
  // Unknown options were collected as files too, so "--foo a.txt" counts two and is refused here.
  if (files.size() != 1) {
    c.error = "--epub OUT.epub needs exactly one FILE (and no other export)";
  } else {
    c.request.file = files[0];
  }
  return c;
}

// The text must keep its leading newline, because RunEpubCommandLine skips exactly one character.
std::string EpubUsage() {
  return "\nUsage: rxmwin --epub OUT.epub [--title T] [--author A] FILE\n"
         "\n"
         "  --epub OUT.epub       write FILE as a vertical EPUB 3 book and exit, without a window; the Aozora\n"
         "                        Bunko notation in it (ruby, 傍点, 傍線, 縦中横, 改ページ, 字下げ, 見出し)\n"
         "                        is set as it asks, and notes it does not know are listed\n"
         "  --title T             the book's title (FILE's name without its extension unless given)\n"
         "  --author A            the book's author\n"
         "  OUT.epub is only written new or over a book; on any failure it is left as it was\n";
}

int RunEpubExport(int argc, char** argv, const EpubRequest& request) {
  if (std::string refusal = RefuseExportTarget(request.out, request.file, ".epub", kZipMagic); !refusal.empty()) {
    return Fail(refusal);
  }
  const bool progress = isatty(STDERR_FILENO) != 0;  // a terminal watches
  const std::optional<std::string> text = ReadText(argc, argv, request);
  if (!text) return 1;

  const NotatedText notated = ParseNotation(*text);
  for (const NoteProblem& p : notated.problems) {
    std::fprintf(stderr, "rxmwin: line %zu: %s: %s\n", p.line, p.text.c_str(), p.reason.c_str());
  }
  // One clock reading serves both the book's modification stamp and the archive.
  const std::time_t now = std::time(nullptr);
  BookInfo info;
  // A book must have a title: a blank one is none.
  const bool titled = request.title.find_first_not_of(" \t\r\n") != std::string::npos;
  info.title = titled ? request.title : ReplaceExtension(FileNameOf(request.file), "");
  info.author = request.author;
  // Drawn anew on each run, so exporting the same file twice gives two identifiers.
  info.identifier = RandomUuid();
  info.modified = UtcStamp(now);
  const std::vector<BookFile> files = MakeBook(notated, info);

  ZipArchive zip(now);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!zip.Add(files[i].name, files[i].bytes, files[i].compress)) return Fail("the book is too large for its container");
    if (progress) std::fprintf(stderr, "\rfile %zu of %zu", i + 1, files.size());
  }
  if (progress) std::fprintf(stderr, "\n");
  std::string bytes;
  if (!zip.Finish(bytes)) return Fail("the book is too large for its container");

  AtomicFile out;
  // Short-circuiting keeps the order: no write without a created file, and no commit after a
  // failed write.
  if (!out.Create(request.out) ||
      !out.Write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) || !out.Commit()) {
    return Fail("cannot write " + request.out + "; an existing file is left as it was");
  }
  return 0;
}

int RunEpubCommandLine(int argc, char** argv) {
  const EpubCommandLine epub = ParseEpubCommandLine(std::vector<std::string>(argv, argv + argc));
  if (!epub.error.empty()) {
    std::fprintf(stderr, "rxmwin: %s\n%s", epub.error.c_str(), EpubUsage().c_str() + 1);  // no blank line first
    return 2;
  }
  return epub.epub ? RunEpubExport(argc, argv, epub.request) : -1;
}

}  // namespace rxm
