// The dialogs port: the program's message boxes, file dialogs and the search dialog and bars, implemented by the
// window layer.
#pragma once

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

  // Runs the text save dialog starting at initialName with the kind proposed; nullopt when cancelled.
  // Without a dialog that offers the kinds, the plain SaveText dialog, which keeps the proposal.
  virtual std::optional<TextSaveChoice> RunTextSaveDialog(std::string_view initialName, TextKind proposed) {
    auto path = RunFileDialog(FileDialog::SaveText, initialName);
    if (!path) return std::nullopt;
    return TextSaveChoice{std::move(*path), proposed};
  }
  // The search dialog, modal, for search or (replace) replacement: each OK hands its texts to ok, and the
  // dialog closes once ok accepts them; false when it was cancelled.
  virtual bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) = 0;
  // The continue bar over the foot of the main window, modal: true for Yes.
  virtual bool AskSearchContinue() = 0;
  // The replace bar, modal.
  virtual ReplaceAnswer AskReplace() = 0;
};

}  // namespace rxm
