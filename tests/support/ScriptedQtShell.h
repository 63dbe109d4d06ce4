// The real system port for window tests, with message boxes and file dialogs answered from a script; the
// search dialog and bars are the real ones over the main window.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestShell.h"
#include "core/Dialogs.h"
#include "platform/QtSystem.h"
#include "print/forms/PrintForms.h"

class QWidget;

namespace rxm::test {

class ScriptedQtShell : public Dialogs, public QtSystem {
 public:
  std::deque<BoxAnswer> answers;    // answers for the next boxes; when empty Ok, or Cancel for a question
  std::vector<ShownBox> boxes;      // every box shown, in order
  std::vector<FileDialog> dialogs;  // every file dialog asked for; each is cancelled
  // The print dialogs answer from these (when unset, OK as they opened); the printing window is the real
  // one of printForms when set.
  std::function<bool(PrintRange&)> onPrintDialog;
  std::function<bool(SpecialPrintOptions&)> onSpecialPrnSet;
  PrintForms* printForms = nullptr;
  std::vector<std::string> printing;  // the printing window's requests: "show C", "page N", "pen L", "hide"

  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override;
  // The real options dialog over mainWindow; cancelled while there is none.
  bool RunOptions(Editor& ed, OptionValues& working) override;
  bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) override;
  // The real page jump dialog over mainWindow; no jump while there is none.
  std::int32_t AskJumpPage(Editor& ed) override;
  bool AskSearchContinue() override;
  ReplaceAnswer AskReplace() override;

  QWidget* mainWindow = nullptr;  // what the search dialog and bars stand over; none cancels them
  bool RunPrintDialog(PrintRange& range) override { return onPrintDialog ? onPrintDialog(range) : true; }
  bool RunSpecialPrnSet(SpecialPrintOptions& options) override {
    return onSpecialPrnSet ? onSpecialPrnSet(options) : true;
  }
  void ShowPrinting(std::string_view caption) override;
  void SetPrintingPage(std::int32_t page) override;
  void MovePrintingPen(int left) override;
  void HidePrinting() override;

  // The texts of every box shown so far.
  std::vector<std::string> Texts() const;
};

}  // namespace rxm::test
