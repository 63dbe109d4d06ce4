// The real system port for window tests, with message boxes and file dialogs answered from a script; the
// search dialog and bars are the real ones over the main window.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "TestShell.h"
#include "core/Dialogs.h"
#include "platform/QtSystem.h"

class QWidget;

namespace rxm::test {

class ScriptedQtShell : public Dialogs, public QtSystem {
 public:
  std::deque<BoxAnswer> answers;    // answers for the next boxes; when empty Ok, or Cancel for a question
  std::vector<ShownBox> boxes;      // every box shown, in order
  std::vector<FileDialog> dialogs;  // every file dialog asked for; each is cancelled

  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override;
  // The real options dialog over mainWindow; cancelled while there is none.
  bool RunOptions(Editor& ed, OptionValues& working) override;
  bool RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) override;
  bool AskSearchContinue() override;
  ReplaceAnswer AskReplace() override;

  QWidget* mainWindow = nullptr;  // what the search dialog and bars stand over; none cancels them

  // The texts of every box shown so far.
  std::vector<std::string> Texts() const;
};

}  // namespace rxm::test
