/*
 * Forwards each dialog request to the code that shows it: message boxes and file dialogs to the Qt
 * functions, everything about printing to print_.
 */
#include "platform/QtDialogs.h"

#include "print/forms/PrintForms.h"

#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBox.h"

namespace rxm {

BoxAnswer QtDialogs::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  // Any owner but the main window gives a box without a parent.
  return ShowMessageBox(owner == BoxOwner::MainWindow ? main_ : nullptr, text, style);
}

std::optional<std::string> QtDialogs::RunFileDialog(FileDialog dialog, std::string_view initialName) {
  return RunQtFileDialog(main_, dialog, initialName);
}

// Without print_, both print dialogs answer false and leave their argument untouched, and the
// progress calls below do nothing.
bool QtDialogs::RunPrintDialog(PrintRange& range) { return print_ && print_->RunPrintDialog(range); }
bool QtDialogs::RunSpecialPrnSet(SpecialPrintOptions& options) { return print_ && print_->RunSpecialPrnSet(options); }
void QtDialogs::ShowPrinting(std::string_view caption) {
  if (print_) print_->ShowPrinting(caption);
}
void QtDialogs::SetPrintingPage(std::int32_t page) {
  if (print_) print_->SetPrintingPage(page);
}
void QtDialogs::MovePrintingPen(int left) {
  if (print_) print_->MovePrintingPen(left);
}
void QtDialogs::HidePrinting() {
  if (print_) print_->HidePrinting();
}

}  // namespace rxm
