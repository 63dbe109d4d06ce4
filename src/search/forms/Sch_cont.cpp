/*
 * Builds a two-button bar on SearchBar and reduces the result of exec to a bool.
 */
#include "search/forms/Sch_cont.h"

#include "platform/DialogOf.h"

namespace rxm {

TSearchContinueDLG::TSearchContinueDLG(QWidget& main) : SearchBar(main, 302, QStringLiteral("検索を続けますか？")) {
  setObjectName(QStringLiteral("SearchContinueDLG"));
  AddButton(QStringLiteral("はい(&Y)"), "YesBtn", QDialog::Accepted);
  // Shares its result with Escape, so Ask needs only the one comparison with Accepted.
  AddButton(QStringLiteral("いいえ(&N)"), "NoBtn", QDialog::Rejected);
}

bool TSearchContinueDLG::Ask() { return exec() == QDialog::Accepted; }

bool AskSearchContinue(QWidget& main) { return DialogOf<TSearchContinueDLG>(main, main).Ask(); }

}  // namespace rxm
