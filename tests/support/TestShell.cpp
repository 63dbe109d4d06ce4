#include "TestShell.h"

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

std::vector<std::string> TestShell::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rxm::test
