#include "TestShell.h"

#include <utility>

namespace rxm::test {

BoxAnswer TestShell::MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) {
  boxes.push_back({owner, std::string(text), style});
  if (!answers.empty()) {
    const BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (style) {
    case BoxStyle::WarningYesNoCancel:
    case BoxStyle::WarningYesNo:
    case BoxStyle::InformationYesNo: return BoxAnswer::Yes;
    default: return BoxAnswer::Ok;
  }
}

std::optional<std::string> TestShell::RunFileDialog(FileDialog dialog, std::string_view) {
  dialogs.push_back(dialog);
  if (dialogAnswers.empty()) return std::nullopt;
  auto a = dialogAnswers.front();
  dialogAnswers.pop_front();
  return a;
}

std::optional<TextSaveChoice> TestShell::RunTextSaveDialog(std::string_view initialName, TextKind proposed) {
  proposedKinds.push_back(proposed);
  auto path = RunFileDialog(FileDialog::SaveText, initialName);
  TextKind kind = proposed;
  if (!textKindAnswers.empty()) {
    kind = textKindAnswers.front();
    textKindAnswers.pop_front();
  }
  if (!path) return std::nullopt;
  return TextSaveChoice{std::move(*path), kind};
}

std::vector<std::string> TestShell::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rxm::test
