/*
 * Puts three buttons on the shared bar, each with its own result, which exec returns and Ask turns
 * into an answer.
 */
#include "search/forms/Rpl_yn.h"

#include "platform/DialogOf.h"

namespace rxm {
namespace {

// The bar's results; Rejected (0), which Escape gives, is Exit.
constexpr int kYes = 1;
// Must differ from 0 and 1, or No would be read as Exit or Yes.
constexpr int kNo = 2;

}  // namespace

TReplaceYesNoDLG::TReplaceYesNoDLG(QWidget& main) : SearchBar(main, 367, QStringLiteral("置き換えますか？")) {
  setObjectName(QStringLiteral("ReplaceYesNoDLG"));
  AddButton(QStringLiteral("はい(&Y)"), "YesBtn", kYes);
  AddButton(QStringLiteral("いいえ(&N)"), "NoBtn", kNo);
  AddButton(QStringLiteral("終了(&X)"), "ExitBtn", QDialog::Rejected);
}

ReplaceAnswer TReplaceYesNoDLG::Ask() {
  switch (exec()) {
    case kYes: return ReplaceAnswer::Yes;
    case kNo: return ReplaceAnswer::No;
    // Rejected lands here, from the third button as well as from Escape.
    default: return ReplaceAnswer::Exit;
  }
}

ReplaceAnswer AskReplace(QWidget& main) { return DialogOf<TReplaceYesNoDLG>(main, main).Ask(); }

}  // namespace rxm
