#include "app/forms/PdfExport.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <cstdio>

#include "app/Lifecycle.h"
#include "app/forms/ExportInput.h"
#include "app/forms/TerminalDialogs.h"
#include "core/AtomicFile.h"
#include "files/ExportTarget.h"
#include "platform/QtPrintJob.h"
#include "platform/QtSystem.h"
#include "print/PrintDocument.h"

namespace rxm {
namespace {

// The program's messages on stderr, its questions answered so that the document stays as it is (the
// quotation marks as the document sets them; every face scales here, so the print keeps the body font rather
// than switching to Mincho) and the export goes on; the print dialogs take what the print command proposes.
class PdfDialogs : public TerminalDialogs {
 public:
  bool RunPrintDialog(PrintRange& range) override {
    pages_ = range.toPage;
    return true;
  }
  bool RunSpecialPrnSet(SpecialPrintOptions&) override { return true; }
  void SetPrintingPage(std::int32_t page) override {
    if (progress_) std::fprintf(stderr, "\rpage %d of %d", static_cast<int>(page), static_cast<int>(pages_));
  }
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

// Returns the failing exit status, so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "rxmwin: %s\n", message.c_str());
  return 1;
}

}  // namespace

PdfCommandLine ParsePdfCommandLine(const std::vector<std::string>& args) {
  PdfCommandLine c;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--version") {
      c.version = true;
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
  return "Usage: rxmwin [DOCUMENT.rxm]\n"
         "       rxmwin --pdf OUT.pdf [--paper A3|A4|A5|B4|B5|Letter] FILE\n"
         "       rxmwin --version | --help\n"
         "\n"
         "  DOCUMENT.rxm          a document to open in the window; a text file is opened from the File menu,\n"
         "                        not from the command line\n"
         "  --pdf OUT.pdf         write every manuscript page of FILE, a document (.rxm) or a text file\n"
         "                        (read as the File menu reads it), to OUT.pdf and exit with no window or display.\n"
         "                        OUT.pdf must end in .pdf; an existing one is replaced only when it is a PDF\n"
         "                        and not FILE itself (never a pipe, device or folder), and only once the new\n"
         "                        PDF is wholly on disk: on any error the old file stays and the exit status\n"
         "                        is 1. A damaged document is refused as the window refuses it; a question\n"
         "                        opening FILE would ask is answered so that the document stays as it is\n"
         "  --paper SIZE          the PDF's paper (default A4); each page lies, the manuscript upright\n"
         "  --version             show the name and version\n"
         "  --help                show this help\n";
}

int RunPdfExport(int argc, char** argv, const PdfRequest& request) {
  // No display is needed: nothing is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("rxmwin"));

  // Only a PDF of its own is ever replaced, and only once every byte of the new one is on disk: the print job
  // writes it through a checked temporary beside it.
  const std::string refusal = RefuseExportTarget(request.out, request.file, ".pdf", "%PDF-");
  if (!refusal.empty()) return Fail(refusal);
  // Whether the temporary can be made is known before the text is read; this one goes again at once.
  if (AtomicFile probe; !probe.Create(request.out)) {
    const std::string reason = std::strerror(errno);
    return Fail(probe.Refusal().empty() ? "cannot write " + request.out + ": " + reason : probe.Refusal());
  }

  PdfDialogs dialogs;
  QtSystem system;
  Editor ed(dialogs, system);
  if (!StartWithoutWindow(ed)) return 1;
  PrepareMainWindow(ed);

  int status = 1;
  if (OpenExportInput(ed, request.file)) {
    if (ed.document.path != request.file) {
      std::fprintf(stderr, "rxmwin: %s could not be read\n", request.file.c_str());
    } else if (dialogs.failed) {
      // What the open warned of (a text cut short, say) is not printed over a PDF that may hold it whole.
      std::fprintf(stderr, "rxmwin: %s was not written\n", request.out.c_str());
    } else {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(request.out));
      printer.setPageSize(*PaperSize(request.paper));
      printer.setPageMargins(QMarginsF(0, 0, 0, 0));
      QtPrintJob job(printer, true);
      PrintDocument(ed, job);
      if (job.Completed() && !dialogs.failed) {
        status = 0;
      } else if (ed.state.lastPos >= 0) {
        std::fprintf(stderr, "rxmwin: %s was not written\n", request.out.c_str());
      }
    }
  }
  ReleaseWorkBuffers(ed);
  return status;
}

}  // namespace rxm
