// The dialogs of a run without a window: messages go to stderr, every question is answered no.
#pragma once

#include <string_view>

#include "core/Dialogs.h"

namespace rxm {

class TerminalDialogs : public Dialogs {
 public:
  bool failed = false;        // an error or a warning was shown
  std::string_view harmless;  // a warning that is no failure for the caller, empty for none

  // Writes the text as a line of stderr (its "\r" as line breaks) and answers as a reader of it would.
  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog, std::string_view) override { return std::nullopt; }
  bool RunOptions(Editor&, OptionValues&) override { return false; }
  bool RunSearchDialog(bool, const std::function<SearchVerdict(const SearchTexts&)>&) override { return false; }
  bool AskSearchContinue() override { return false; }
  ReplaceAnswer AskReplace() override { return ReplaceAnswer::Exit; }
  bool RunPrintDialog(PrintRange&) override { return false; }
  bool RunSpecialPrnSet(SpecialPrintOptions&) override { return false; }
  void ShowPrinting(std::string_view) override {}
  void SetPrintingPage(std::int32_t) override {}
  void MovePrintingPen(int) override {}
  void HidePrinting() override {}
};

}  // namespace rxm
