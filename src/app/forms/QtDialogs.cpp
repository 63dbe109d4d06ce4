/*
 * Forwards each request of the dialogs port to the function or print form that shows it, adding
 * only a fallback for when there is no window. Most requests go over main_, the print ones through
 * Print(). Without a main window, those that dereference it return false, 0 or Exit, while message
 * boxes and file dialogs are handed the null pointer.
 */
#include "app/forms/QtDialogs.h"

#include "print/forms/PrintForms.h"

#include "platform/QtFileDialogs.h"
#include "platform/QtMessageBox.h"
#include "search/forms/Jumppage.h"
#include "search/forms/Rpl_yn.h"
#include "search/forms/Sch_cont.h"
#include "search/forms/Search.h"
#include "settings/forms/Option.h"

namespace rxm {

BoxAnswer QtDialogs::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  // Any owner other than MainWindow passes null, even while the main window exists.
  return ShowMessageBox(owner == BoxOwner::MainWindow ? main_ : nullptr, text, style);
}

std::optional<std::string> QtDialogs::RunFileDialog(FileDialog dialog, std::string_view initialName) {
  return RunQtFileDialog(main_, dialog, initialName);
}

bool QtDialogs::RunOptions(Editor& ed, OptionValues& working) { return main_ && RunOptionsDialog(ed, *main_, working); }

std::optional<TextSaveChoice> QtDialogs::RunTextSaveDialog(std::string_view initialName, TextKind proposed,
                                                           std::string_view notice) {
  return RunQtTextSaveDialog(main_, initialName, proposed, notice);
}

bool QtDialogs::RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) {
  // The rxm:: is needed: inside the class the plain name finds this member, which hides the free
  // function.
  return main_ && rxm::RunSearchDialog(*main_, replace, ok);
}

bool QtDialogs::AskSearchContinue() { return main_ && rxm::AskSearchContinue(*main_); }

std::int32_t QtDialogs::AskJumpPage(Editor& ed) { return main_ ? rxm::AskJumpPage(ed, *main_) : 0; }

ReplaceAnswer QtDialogs::AskReplace() { return main_ ? rxm::AskReplace(*main_) : ReplaceAnswer::Exit; }

bool QtDialogs::RunPrintDialog(PrintRange& range) {
  // Print() calls the stored function anew on each request, so the pointer is fetched once, tested
  // and not kept.
  PrintForms* forms = Print();
  return forms && forms->RunPrintDialog(range);
}
bool QtDialogs::RunSpecialPrnSet(SpecialPrintOptions& options) {
  PrintForms* forms = Print();
  return forms && forms->RunSpecialPrnSet(options);
}
void QtDialogs::ShowPrinting(std::string_view caption) {
  // Without forms the call is dropped, and the caller gets no sign of it.
  if (PrintForms* forms = Print()) forms->ShowPrinting(caption);
}
void QtDialogs::SetPrintingPage(std::int32_t page) {
  if (PrintForms* forms = Print()) forms->SetPrintingPage(page);
}
void QtDialogs::MovePrintingPen(int left) {
  if (PrintForms* forms = Print()) forms->MovePrintingPen(left);
}
void QtDialogs::HidePrinting() {
  if (PrintForms* forms = Print()) forms->HidePrinting();
}

}  // namespace rxm
