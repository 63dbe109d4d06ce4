// Any bytes found in the recovery folder: sealed with a good checksum so the fuzzer gets past it, then either
// refused without a word, or restored without a word into a consistent, unsaved editor.
#include <cstring>
#include <vector>

#include "FuzzFile.h"
#include "app/UnsavedChanges.h"
#include "files/Recovery.h"
#include "files/RecoveryDocument.h"
#include "settings/QuotationType.h"

namespace {

constexpr std::int32_t kCapacity = 16384;  // small, so the cut at the capacity is reached
constexpr char kTooLarge[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みます。";

using rxm::fuzz::Check;

// An editor as start-up leaves it.
std::unique_ptr<rxm::Editor> NewEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  rxm::PutSettingsMagic(ed->record);
  rxm::ResetSettings(*ed);
  ed->settings.bodyFont = rxm::FontSpec{"FixedSys", 0, 14, 0};
  rxm::ClearDocumentFields(*ed);
  return ed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  rxm::SealRecoveryCopy(bytes);
  const std::optional<rxm::RecoveryCopy> copy = rxm::DecodeRecoveryCopy(bytes);
  if (!copy) return 0;
  const rxm::RecoverySnapshot& snap = copy->snapshot;
  Check(!snap.name.empty() && snap.name.find('/') == std::string::npos);
  Check(snap.path.empty() || snap.path[0] == '/');

  rxm::test::TestShell shell;
  auto ed = NewEditor(shell);
  rxm::RestoreRecoveryCopy(*ed, snap);
  const std::size_t textBytes = snap.document.size() - rxm::kDocumentHeaderSize;
  // The only words: the cut at the capacity, and the question whether the quotation marks should suit the font.
  for (const auto& box : shell.boxes)
    Check((box.text == kTooLarge && textBytes > kCapacity) || box.text == rxm::kQuotationQuestion);
  Check(ed->document.name == snap.name && ed->document.path == snap.path);
  Check(rxm::HasUnsavedChanges(*ed));
  Check(ed->state.lastPos == static_cast<rxm::TextPos>(std::min<std::size_t>(textBytes, kCapacity) / 2) - 1);
  Check(std::memcmp(ed->text.bytes.get(), snap.document.data() + rxm::kDocumentHeaderSize,
                    2 * std::size_t(ed->state.lastPos + 1)) == 0);
  Check(ed->state.caretLine >= 0 && ed->state.caretLine < ed->settings.gyouSuu);
  Check(ed->state.caretCell >= 0 && ed->state.caretCell <= ed->settings.ketaSuu);
  Check(ed->page.pageStart >= 0 && ed->page.pageStart <= ed->state.lastPos + 1);
  // Settings out of range were brought back once; from then on a copy comes back exactly as it was kept.
  const rxm::RecoverySnapshot kept = rxm::TakeRecoverySnapshot(*ed);
  rxm::test::TestShell shell2;
  auto again = NewEditor(shell2);
  rxm::RestoreRecoveryCopy(*again, kept);
  for (const auto& box : shell2.boxes) Check(box.text == rxm::kQuotationQuestion);
  Check(rxm::TakeRecoverySnapshot(*again).document == kept.document);
  return 0;
}
