// The print command's dialogs on Qt: the print dialog, TSpecialPrnSetDLG and TPrintingDLG over the main window.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Dialogs.h"
#include "core/Editor.h"

class QPrinter;
class QWidget;

namespace rxm {

class TPrintingDLG;
class TSpecialPrnSetDLG;

class PrintForms {
 public:
  // The dialogs belong to main and set up printer; both must outlive the forms.
  PrintForms(Editor& ed, QWidget& main, QPrinter& printer) : ed_(ed), main_(main), printer_(printer) {}

  // QPrintDialog with the range, copies and collation; the printer's own copy count and range are reset.
  bool RunPrintDialog(PrintRange& range);
  bool RunSpecialPrnSet(SpecialPrintOptions& options);
  void ShowPrinting(std::string_view caption);
  void SetPrintingPage(std::int32_t page);
  void MovePrintingPen(int left);
  void HidePrinting();

  // The printing window, made on first use.
  TPrintingDLG& Printing();
  TSpecialPrnSetDLG& SpecialPrnSet();

 private:
  Editor& ed_;
  QWidget& main_;
  QPrinter& printer_;
};

}  // namespace rxm
