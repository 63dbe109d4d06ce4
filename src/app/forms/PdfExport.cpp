/*
 * Turns a command line into a request and carries it out without a window. RunPdfExport starts an
 * Editor, loads the input as a document or as text, prints it into a temporary PDF and renames
 * that to the requested name. PdfDialogs answers the dialogs that loading and printing may ask for
 * and remembers in its flag that something went wrong; the flag, the job's completion and the
 * file's size together decide whether the result is kept.
 */
#include "app/forms/PdfExport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>

#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "app/Lifecycle.h"
#include "core/Dialogs.h"
#include "files/Document.h"
#include "files/TextFile.h"
#include "platform/Paths.h"
#include "platform/QtPrintJob.h"
#include "platform/QtSystem.h"
#include "print/PrintDocument.h"

namespace rxm {
namespace {

// The program's messages on stderr; the print dialogs take what the print command proposes.
class PdfDialogs : public Dialogs {
 public:
  bool failed = false;  // an error or warning was shown

  BoxAnswer MessageBox(BoxOwner, std::string_view text, BoxStyle style) override {
    // Every face scales here: the print keeps the body font rather than switching to Mincho.
    if (text == kMinchoQuestionText) return BoxAnswer::No;
    // A bare carriage return would send a terminal's cursor back over the line just written, so
    // each one becomes a line feed.
    std::string line(text);
    for (char& c : line) {
      if (c == '\r') c = '\n';
    }
    std::fprintf(stderr, "rxmwin: %s\n", line.c_str());
    // A question that gets No below sets the flag as well: apart from the Mincho question above,
    // only Information leaves the export able to succeed.
    if (style != BoxStyle::Information) failed = true;
    return style == BoxStyle::Error || style == BoxStyle::Warning || style == BoxStyle::Information ? BoxAnswer::Ok
                                                                                                    : BoxAnswer::No;
  }
  std::optional<std::string> RunFileDialog(FileDialog, std::string_view) override { return std::nullopt; }
  // Nothing but the print runs without a window: the other dialogs are cancelled.
  bool RunOptions(Editor&, OptionValues&) override { return false; }
  bool RunSearchDialog(bool, const std::function<SearchVerdict(const SearchTexts&)>&) override { return false; }
  bool AskSearchContinue() override { return false; }
  ReplaceAnswer AskReplace() override { return ReplaceAnswer::Exit; }
  bool RunPrintDialog(PrintRange& range) override {
    // The proposed range is accepted unchanged; its last page is kept just for the progress line.
    pages_ = range.toPage;
    return true;
  }
  bool RunSpecialPrnSet(SpecialPrintOptions&) override { return true; }
  void ShowPrinting(std::string_view) override {}
  void SetPrintingPage(std::int32_t page) override {
    if (progress_) std::fprintf(stderr, "\rpage %d of %d", static_cast<int>(page), static_cast<int>(pages_));
  }
  void MovePrintingPen(int) override {}
  void HidePrinting() override {
    if (progress_) std::fprintf(stderr, "\n");
  }

 private:
  // The page counter overwrites itself with a carriage return, which is only readable on a
  // terminal; redirected output gets the messages without it.
  bool progress_ = isatty(STDERR_FILENO) != 0;  // a terminal watches
  std::int32_t pages_ = 0;
};

// Names must match exactly, case included; nullopt is what the parser reports as an unknown paper.
std::optional<QPageSize> PaperSize(const std::string& name) {
  if (name == "A3") return QPageSize(QPageSize::A3);
  if (name == "A4") return QPageSize(QPageSize::A4);
  if (name == "A5") return QPageSize(QPageSize::A5);
  // B4 and B5 as Japanese stationery sizes them.
  if (name == "B4") return QPageSize(QPageSize::JisB4);
  if (name == "B5") return QPageSize(QPageSize::JisB5);
  if (name == "Letter") return QPageSize(QPageSize::Letter);
  return std::nullopt;
}

// A document when it begins with a document header, otherwise a text file.
bool IsDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<std::uint8_t, kDocumentHeaderSize> header{};
  // A file that can't be opened, or is shorter than a header, yields too few bytes, so the count
  // below fails and the file is taken for text.
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  return in.gcount() == static_cast<std::streamsize>(header.size()) &&
         FormatOfHeader(header) != DocumentFormat::NotDocument;
}

// Returns the failing exit status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "rxmwin: %s\n", message.c_str());
  return 1;
}

}  // namespace

PdfCommandLine ParsePdfCommandLine(const std::vector<std::string>& args) {
  PdfCommandLine c;
  std::vector<std::string> files;
  // args[0] is the program's own name. An option with a value takes the next argument whatever it
  // looks like, and a repeated one replaces the earlier value: --pdf out.pdf --paper B5 in.rxm
  // gives out.pdf, B5 and the single file in.rxm.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--pdf" || a == "--paper") {
      if (i + 1 >= args.size()) {
        c.error = a + " needs a value";
        return c;
      }
      if (a == "--pdf") {
        c.pdf = true;
        c.request.out = args[++i];
      } else {
        c.request.paper = args[++i];
      }
    } else {
      files.push_back(a);
    }
  }
  // Without --pdf neither the paper nor the number of files is checked, and no file is put in the
  // request.
  if (!c.pdf) return c;
  if (!PaperSize(c.request.paper)) {
    c.error = "unknown paper " + c.request.paper + " (A3, A4, A5, B4, B5 or Letter)";
  } else if (files.size() != 1) {
    c.error = "--pdf OUT.pdf needs exactly one FILE";
  } else {
    c.request.file = files[0];
  }
  return c;
}

std::string PdfUsage() {
  return "Usage: rxmwin [FILE]\n"
         "       rxmwin --pdf OUT.pdf [--paper A3|A4|A5|B4|B5|Letter] FILE\n"
         "\n"
         "  FILE                  a document (.rxm) or a text file (Shift-JIS or UTF-8) to open\n"
         "  --pdf OUT.pdf         write every manuscript page of FILE to OUT.pdf and exit, without a window\n"
         "  --paper SIZE          the PDF's paper (default A4); each page lies, the manuscript upright\n"
         "  --help                show this help\n";
}

int RunPdfExport(int argc, char** argv, const PdfRequest& request) {
  // No display is needed: nothing is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt chooses its platform plugin while this object is constructed, so the variable has to be set
  // before it.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("rxmwin"));

  const QString out = QString::fromStdString(request.out);
  const QFileInfo outInfo(out);
  if (outInfo.isDir()) return Fail(request.out + ": is a folder");
  // The PDF is written beside its final name and renamed only once complete.
  const QString partial = outInfo.absolutePath() + QStringLiteral("/.") + outInfo.fileName() +
                          QStringLiteral(".part-") + QString::number(QCoreApplication::applicationPid());
  {
    // Creating and removing the partial file finds an unwritable folder before any time goes into
    // loading and printing. The process id in its name keeps two exports running at once from
    // sharing it.
    QFile probe(partial);
    if (!probe.open(QIODevice::WriteOnly))
      return Fail("cannot write " + request.out + ": " + probe.errorString().toStdString());
    probe.close();
    probe.remove();
  }

  PdfDialogs dialogs;
  QtSystem system;
  Editor ed(dialogs, system);
  StartupEnvironment env;
  env.configDir = ConfigDirectory();
  env.isFirstInstance = false;
  if (!StartUp(ed, env)) return 1;
  PrepareMainWindow(ed);

  // Failure is assumed: only the finished rename sets 0, so the other branches need do no more
  // than print their message.
  int status = 1;
  if (auto file = OpenInputFile(request.file); !file) {
    std::fprintf(stderr, "rxmwin: cannot open %s\n", request.file.c_str());
  } else {
    if (IsDocument(request.file)) {
      LoadDocument(ed, *file, request.file);
    } else {
      LoadTextFile(ed, *file, request.file);
    }
    // The outcome of loading is read from the document's path: if it isn't the requested name
    // afterwards, the load is taken to have failed and nothing is printed.
    if (ed.document.path != request.file) {
      std::fprintf(stderr, "rxmwin: %s could not be read\n", request.file.c_str());
    } else {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(partial);
      // The parser has already refused every name PaperSize doesn't know, so the optional holds a
      // value for a request it accepted.
      printer.setPageSize(*PaperSize(request.paper));
      printer.setPageMargins(QMarginsF(0, 0, 0, 0));
      QtPrintJob job(printer, true);
      PrintDocument(ed, job);
      if (job.Completed() && !dialogs.failed && QFileInfo(partial).size() > 0) {
        // QFile::rename doesn't overwrite an existing file, so an earlier PDF has to go first.
        // Until this point it is untouched, whatever failed before.
        QFile::remove(out);
        if (QFile::rename(partial, out)) {
          status = 0;
        } else {
          std::fprintf(stderr, "rxmwin: cannot write %s\n", request.out.c_str());
        }
      } else if (ed.state.lastPos >= 0) {
        std::fprintf(stderr, "rxmwin: %s was not written\n", request.out.c_str());
      }
    }
  }
  // After a successful rename nothing has this name any more, so this only clears up after a
  // failure.
  QFile::remove(partial);
  ReleaseWorkBuffers(ed);
  return status;
}

}  // namespace rxm
