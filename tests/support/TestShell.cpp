/*
 * Plays the user from queues of scripted answers: each dialog or bar takes the front entry of its
 * queue, and an empty queue gives a fixed answer. Requests are recorded along the way for the test
 * to check afterwards. For the two bars the record is the state of the searched editor, taken
 * before the answer is returned because the command goes on from there.
 */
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
  // With nothing scripted these three question styles get Yes, whereas ScriptedQtShell cancels
  // questions; a test moved between the shells may need explicit answers.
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

std::optional<TextSaveChoice> TestShell::RunTextSaveDialog(std::string_view initialName, TextKind proposed,
                                                           std::string_view notice) {
  proposedKinds.push_back(proposed);
  saveNotices.emplace_back(notice);
  // A virtual call, so DialogShell also records the initial name of text saves.
  auto path = RunFileDialog(FileDialog::SaveText, initialName);
  TextKind kind = proposed;
  // A kind is taken even when the dialog was cancelled, so a script of several saves needs an
  // entry for the cancelled ones too.
  if (!textKindAnswers.empty()) {
    kind = textKindAnswers.front();
    textKindAnswers.pop_front();
  }
  if (!path) return std::nullopt;
  return TextSaveChoice{std::move(*path), kind};
}

bool TestShell::RunSearchDialog(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) {
  searchDialogs.push_back(replace);
  // Each entry is one press of OK, and an empty optional is Cancel. A verdict other than Accepted
  // keeps the dialog open: with two entries, the first refused and the second accepted, two
  // verdicts are recorded and the result is true. Running out of entries counts as cancelling.
  while (!searchOks.empty()) {
    const std::optional<SearchTexts> texts = searchOks.front();
    searchOks.pop_front();
    if (!texts) return false;
    searchVerdicts.push_back(ok(*texts));
    if (searchVerdicts.back() == SearchVerdict::Accepted) return true;
  }
  return false;
}

namespace {

template <class T>
T Next(std::deque<T>& answers, T otherwise) {
  if (answers.empty()) return otherwise;
  const T a = answers.front();
  answers.pop_front();
  return a;
}

}  // namespace

bool TestShell::AskSearchContinue() {
  NoteBar();
  return Next(continueAnswers, false);
}

ReplaceAnswer TestShell::AskReplace() {
  NoteBar();
  return Next(replaceAnswers, ReplaceAnswer::Exit);
}

void TestShell::NoteBar() {
  // Without an editor to look at, nothing is noted, so the lists do not count the bars shown.
  if (!searched) return;
  barMatches.push_back(searched->searchMatch);
  // Two entries per bar, line then cell: the second bar's caret is at indexes 2 and 3, its match
  // at index 1 of barMatches.
  barCarets.push_back(searched->state.caretLine);
  barCarets.push_back(searched->state.caretCell);
  barPageStarts.push_back(searched->page.pageStart);
}

std::vector<std::string> TestShell::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rxm::test
