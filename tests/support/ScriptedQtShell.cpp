#include "ScriptedQtShell.h"

#include "settings/forms/Option.h"

namespace rxm::test {

BoxAnswer ScriptedQtShell::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  boxes.push_back({owner, std::string(text), style});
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
  return optionsOwner && RunOptionsDialog(ed, *optionsOwner, working);
}

std::vector<std::string> ScriptedQtShell::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rxm::test
