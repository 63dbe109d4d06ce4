#include "print/forms/PrintForms.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/DialogOf.h"
#include "print/forms/Printing.h"
#include "print/forms/Spprndlg.h"

namespace rxm {
namespace {

// The printer a QPrinter prints on: a queue, or a PDF file.
struct ChosenPrinter {
  bool toFile;
  QString queue;
  QString file;

  static ChosenPrinter Of(const QPrinter& p) {
    return {p.outputFormat() == QPrinter::PdfFormat, p.printerName(), p.outputFileName()};
  }
  void Restore(QPrinter& p) const {
    if (toFile) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(file);
    } else {
      p.setOutputFormat(QPrinter::NativeFormat);
      if (!queue.isEmpty()) p.setPrinterName(queue);
      p.setOutputFileName(QString());
    }
  }
};

}  // namespace

bool PrintForms::RunPrintDialog(PrintRange& range) {
  printer_.setCopyCount(range.copies);
  printer_.setCollateCopies(range.collate);
  printer_.setFromTo(range.fromPage, range.toPage);
  printer_.setPrintRange(QPrinter::AllPages);
  // The dialog proposes the default queue as it opens: the printer chosen in the printer set-up is put back
  // so that it opens on that one, and stays chosen when the dialog is cancelled.
  const ChosenPrinter chosen = ChosenPrinter::Of(printer_);
  QPrintDialog dialog(&printer_, &main_);
  chosen.Restore(printer_);
  if (chosen.toFile) {
    // The file entry is selected as the dialog shows, for a printer writing PDF.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(chosen.file);
  }
  dialog.setMinMax(range.minPage, range.maxPage);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    if (printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0) {
      range.fromPage = printer_.fromPage();
      range.toPage = std::max(printer_.toPage(), printer_.fromPage());
    }
    range.copies = std::max(1, printer_.copyCount());
    range.collate = printer_.collateCopies();
  } else {
    chosen.Restore(printer_);
  }
  // The print loops choose the pages and make the copies; a spooler told them too would do it again.
  printer_.setCopyCount(1);
  printer_.setPrintRange(QPrinter::AllPages);
  printer_.setFromTo(0, 0);
  return ok;
}

TSpecialPrnSetDLG& PrintForms::SpecialPrnSet() { return DialogOf<TSpecialPrnSetDLG>(main_, &main_); }

TPrintingDLG& PrintForms::Printing() { return DialogOf<TPrintingDLG>(main_, ed_, &main_); }

bool PrintForms::RunSpecialPrnSet(SpecialPrintOptions& options) { return SpecialPrnSet().Run(options); }

void PrintForms::ShowPrinting(std::string_view caption) { Printing().ShowPrinting(caption); }

void PrintForms::SetPrintingPage(std::int32_t page) { Printing().SetPage(page); }

void PrintForms::MovePrintingPen(int left) { Printing().MovePen(left); }

void PrintForms::HidePrinting() { Printing().hide(); }

}  // namespace rxm
