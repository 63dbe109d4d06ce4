/*
 * Answers message boxes from a queue and cancels file dialogs, while options, search, page jump
 * and the two bars run the real forms over mainWindow. With no main window those calls return
 * their cancelling answer at once: false, page 0 or Exit. Printing requests are noted as text
 * first, then passed on to printForms if it is set.
 */
#include "ScriptedQtShell.h"

#include "search/forms/Jumppage.h"
#include "search/forms/Rpl_yn.h"
#include "search/forms/Sch_cont.h"
#include "search/forms/Search.h"
#include "settings/forms/Option.h"

namespace rxm::test {

BoxAnswer ScriptedQtShell::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  boxes.push_back({owner, std::string(text), style});
  // Answers go out one per box, whatever its style, so an unexpected extra box takes the answer
  // meant for the next one.
  if (!answers.empty()) {
    const BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Nothing scripted: a question is cancelled, so that no test saves or quits by accident.
  return style == BoxStyle::Error || style == BoxStyle::Warning || style == BoxStyle::Information ? BoxAnswer::Ok
                                                                                                  : BoxAnswer::Cancel;
}

std::optional<std::string> ScriptedQtShell::RunFileDialog(FileDialog dialog, std::string_view) {
  dialogs.push_back(dialog);
  return std::nullopt;
}

bool ScriptedQtShell::RunOptions(Editor& ed, OptionValues& working) {
  // The test of mainWindow comes first because it is dereferenced on the right. The pointer is not
  // owned, so it must be cleared before the window is destroyed, as MainWindowFixture does.
  return mainWindow && RunOptionsDialog(ed, *mainWindow, working);
}

bool ScriptedQtShell::RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) {
  // The rxm:: is needed: inside this class the plain name finds the member itself and hides the
  // free function.
  return mainWindow && rxm::RunSearchDialog(*mainWindow, replace, ok);
}

std::int32_t ScriptedQtShell::AskJumpPage(Editor& ed) { return mainWindow ? rxm::AskJumpPage(ed, *mainWindow) : 0; }

bool ScriptedQtShell::AskSearchContinue() { return mainWindow && rxm::AskSearchContinue(*mainWindow); }

ReplaceAnswer ScriptedQtShell::AskReplace() { return mainWindow ? rxm::AskReplace(*mainWindow) : ReplaceAnswer::Exit; }
void ScriptedQtShell::ShowPrinting(std::string_view caption) {
  printing.push_back("show " + std::string(caption));
  if (printForms) printForms->ShowPrinting(caption);
}

void ScriptedQtShell::SetPrintingPage(std::int32_t page) {
  // Page 3 is noted as "page 3" even with no printing window, so tests can compare the sequence
  // either way.
  printing.push_back("page " + std::to_string(page));
  if (printForms) printForms->SetPrintingPage(page);
}

void ScriptedQtShell::MovePrintingPen(int left) {
  printing.push_back("pen " + std::to_string(left));
  if (printForms) printForms->MovePrintingPen(left);
}

void ScriptedQtShell::HidePrinting() {
  printing.push_back("hide");
  if (printForms) printForms->HidePrinting();
}

std::vector<std::string> ScriptedQtShell::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rxm::test
