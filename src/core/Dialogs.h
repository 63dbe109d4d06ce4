// The dialogs port: the program's message boxes and file dialogs, implemented by the window layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rxm {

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
