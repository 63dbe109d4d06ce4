// The dialogs port on Qt: message boxes, file dialogs, the options dialog, and the search dialog and bars
// over the main window.
#pragma once

#include <functional>

#include "core/Dialogs.h"

class QWidget;

namespace rxm {

class PrintForms;

class QtDialogs : public Dialogs {
 public:
  // The window that owns the main window's boxes and the file dialogs; null until it exists.
  void SetMainWindow(QWidget* main) { main_ = main; }
  // The print command's dialogs, the main window's, asked for at the first print request: they make the
  // printer, which is slow to make. Empty, or null from it, until the window exists (the requests then do
  // nothing).
  void SetPrintForms(std::function<PrintForms*()> forms) { print_ = std::move(forms); }

  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override;
  bool RunOptions(Editor& ed, OptionValues& working) override;
  std::int32_t AskJumpPage(Editor& ed) override;

  std::optional<TextSaveChoice> RunTextSaveDialog(std::string_view initialName, TextKind proposed,
                                                  std::string_view notice) override;
  bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) override;
  bool AskSearchContinue() override;
  ReplaceAnswer AskReplace() override;
  bool RunPrintDialog(PrintRange& range) override;
  bool RunSpecialPrnSet(SpecialPrintOptions& options) override;
  void ShowPrinting(std::string_view caption) override;
  void SetPrintingPage(std::int32_t page) override;
  void MovePrintingPen(int left) override;
  void HidePrinting() override;

 private:
  PrintForms* Print() const { return print_ ? print_() : nullptr; }

  QWidget* main_ = nullptr;
  std::function<PrintForms*()> print_;
};

}  // namespace rxm
