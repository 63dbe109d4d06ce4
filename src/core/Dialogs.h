// The dialogs port: the program's message boxes, file dialogs and the search dialog and bars, implemented by the
// window layer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/TextForm.h"

namespace rxm {

struct Editor;
struct OptionValues;

// The caption of every box and of the program's own dialogs.
inline constexpr char kCaption[] = "RXM for Windows";

// Box styles used across the program.
enum class BoxStyle {
  Error,               // stop icon, OK
  Warning,             // exclamation icon, OK
  Information,         // information icon, OK
  WarningYesNoCancel,  // exclamation icon, Yes/No/Cancel
  WarningYesNo,        // exclamation icon, Yes/No
  InformationYesNo,    // information icon, Yes/No
};

enum class BoxAnswer { Ok, Yes, No, Cancel };

// Start-up boxes and the settings-load warnings have no owner; every other box belongs to the main window.
enum class BoxOwner { None, MainWindow };

// The file dialogs of the main window.
enum class FileDialog { Open, Save, SaveAs, OpenText, SaveText };

// What the text save dialog reports.
struct TextSaveChoice {
  std::string path;  // the file chosen
  TextKind kind;     // the kind chosen
};

// What the search dialog's boxes and direction buttons hold when OK is pressed.
struct SearchTexts {
  std::string pattern;      // SearchCbBox, UTF-8
  std::string replacement;  // ReplaceCbBox, UTF-8; empty in search mode
  bool forward = true;      // EndRdBtn checked
};

// What the search dialog's OK handler made of the texts: taken, or refused with the focus on a box.
enum class SearchVerdict { Accepted, RefusePattern, RefuseReplacement };

// The answers of the replace bar.
enum class ReplaceAnswer { Yes, No, Exit };

// The print dialog's choices: the range of pages, the copies and their order.
struct PrintRange {
  std::int32_t minPage = 1;   // the lowest page that may be chosen
  std::int32_t maxPage = 1;   // the highest
  std::int32_t fromPage = 1;  // the first page to print
  std::int32_t toPage = 1;    // the last page to print
  int copies = 1;             // copies of each page
  bool collate = true;        // each copy a complete run of the pages
};

// The additional print settings (TSpecialPrnSetDLG).
struct SpecialPrintOptions {
  bool portrait = true;     // TateOkiRdBtn; YokoOkiRdBtn otherwise
  bool nonKeisen = false;   // NonKeisenChk: leave the ruled lines out
  bool blackColor = true;   // BlackColorChk: text and lines in black
  bool pageNumbers = true;  // PageNumChk: print the page numbers
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a modal box; text is UTF-8 with "\r" as a line break. Commands call AppMessageBox, not this.
  virtual BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) = 0;

  // Runs a file dialog starting at initialName; nullopt when cancelled.
  virtual std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) = 0;

  // The options dialog, opened on working; true when its OK button closed it, working then holding what
  // was set. Its refusals go through AppMessageBox on ed.
  virtual bool RunOptions(Editor& ed, OptionValues& working) = 0;

  // Runs the text save dialog starting at initialName with the kind proposed and notice (why it is
  // proposed; empty for none) shown in it; nullopt when cancelled. Without a dialog that offers the kinds,
  // the plain SaveText dialog, which keeps the proposal.
  virtual std::optional<TextSaveChoice> RunTextSaveDialog(std::string_view initialName, TextKind proposed,
                                                          std::string_view notice) {
    (void)notice;
    auto path = RunFileDialog(FileDialog::SaveText, initialName);
    if (!path) return std::nullopt;
    return TextSaveChoice{std::move(*path), proposed};
  }
  // The search dialog, modal, for search or (replace) replacement: each OK hands its texts to ok, and the
  // dialog closes once ok accepts them; false when it was cancelled.
  virtual bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) = 0;
  // The page jump dialog (TJumpPageDLG), modal: the page accepted, 0 when it was cancelled or its edit left
  // empty. Its refusals go through AppMessageBox on ed. Without a window there is no jump.
  virtual std::int32_t AskJumpPage(Editor& ed) { return 0; }
  // The continue bar over the foot of the main window, modal: true for Yes.
  virtual bool AskSearchContinue() = 0;
  // The replace bar, modal.
  virtual ReplaceAnswer AskReplace() = 0;
  // The print dialog (PrintDLG) on range; false when cancelled.
  virtual bool RunPrintDialog(PrintRange& range) = 0;
  // TSpecialPrnSetDLG, opened with options; false unless it ends with OK.
  virtual bool RunSpecialPrnSet(SpecialPrintOptions& options) = 0;
  // TPrintingDLG: shown with caption, "0000" and the pen at 80; the page being printed; the pen's place; hidden.
  virtual void ShowPrinting(std::string_view caption) = 0;
  virtual void SetPrintingPage(std::int32_t page) = 0;
  virtual void MovePrintingPen(int left) = 0;
  virtual void HidePrinting() = 0;
};

}  // namespace rxm
