/*
 * Runs one dialog for both searching and replacing. Run sets the mode, notes the texts the boxes
 * open with and blocks in exec; each OK packs the boxes into SearchTexts and passes them to the
 * caller's handler. A refusal leaves the dialog open with the box at fault selected, while
 * acceptance adds new texts to the lists and closes it. The handler is held only while Run is
 * active.
 */
#include "search/forms/Search.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/DialogOf.h"

namespace rxm {
namespace {

QComboBox* NewBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Comes before the completer is removed: this call creates the line edit that the completer
  // belongs to.
  box->setEditable(true);
  // The lists grow by OK alone, not by every Enter.
  box->setInsertPolicy(QComboBox::NoInsert);
  // No completion: an inline one would take the first Enter on the selected old text for itself.
  box->setCompleter(nullptr);
  box->setMinimumWidth(320);
  return box;
}

}  // namespace

TSearchDLG::TSearchDLG(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      searchLbl_(new QLabel(this)),
      searchCbBox_(NewBox(this, "SearchCbBox")),
      replaceLbl_(new QLabel(QStringLiteral("置き換え後の文字列"), this)),
      replaceCbBox_(NewBox(this, "ReplaceCbBox")),
      beginRdBtn_(new QRadioButton(QStringLiteral("検索方向→文頭"), this)),
      endRdBtn_(new QRadioButton(QStringLiteral("検索方向→文末"), this)),
      okBtn_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("SearchDLG"));
  setWindowTitle(QString::fromUtf8(kCaption));
  searchLbl_->setObjectName(QStringLiteral("SearchLbl"));
  searchLbl_->setBuddy(searchCbBox_);
  replaceLbl_->setObjectName(QStringLiteral("ReplaceLbl"));
  replaceLbl_->setBuddy(replaceCbBox_);
  beginRdBtn_->setObjectName(QStringLiteral("BeginRdBtn"));
  endRdBtn_->setObjectName(QStringLiteral("EndRdBtn"));
  endRdBtn_->setChecked(true);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  okBtn_->setDefault(true);
  auto* canselBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  canselBtn->setObjectName(QStringLiteral("CanselBtn"));

  auto* boxes = new QGridLayout;
  boxes->addWidget(searchLbl_, 0, 0);
  boxes->addWidget(searchCbBox_, 0, 1);
  boxes->addWidget(replaceLbl_, 1, 0);
  boxes->addWidget(replaceCbBox_, 1, 1);
  auto* directions = new QHBoxLayout;
  directions->addWidget(beginRdBtn_);
  directions->addWidget(endRdBtn_);
  directions->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okBtn_);
  buttons->addWidget(canselBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addLayout(directions);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(searchCbBox_, replaceCbBox_);
  setTabOrder(replaceCbBox_, beginRdBtn_);
  setTabOrder(beginRdBtn_, endRdBtn_);
  // In search mode the disabled replacement box is skipped, and Tab goes from the search box to
  // the directions.
  setTabOrder(endRdBtn_, okBtn_);
  setTabOrder(okBtn_, canselBtn);

  connect(okBtn_, &QPushButton::clicked, this, &TSearchDLG::OKBtnClick);
  connect(canselBtn, &QPushButton::clicked, this, &TSearchDLG::reject);
}

// The mode, the handler and the opening texts must be in place before exec, because OKBtnClick
// reads them while exec runs.
bool TSearchDLG::Run(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) {
  replace_ = replace;
  ok_ = ok;
  openedSearch_ = searchCbBox_->currentText();
  openedReplace_ = replaceCbBox_->currentText();
  searchLbl_->setText(replace ? QStringLiteral("置き換え前の文字列") : QStringLiteral("検索する文字列"));
  replaceLbl_->setEnabled(replace);
  replaceCbBox_->setEnabled(replace);
  // Disabled, the box takes the dialog's colour; enabled, the search box's.
  QPalette colours = searchCbBox_->palette();
  // The colours are taken afresh from the search box in each run, so a replace run after a plain
  // search gets the normal background back.
  if (!replace) colours.setColor(QPalette::Base, palette().color(QPalette::Window));
  replaceCbBox_->setPalette(colours);
  const bool accepted = exec() == QDialog::Accepted;
  // The dialog outlives this call, so the handler is dropped here together with whatever it
  // captured from the caller.
  ok_ = nullptr;
  return accepted;
}

void TSearchDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
  searchCbBox_->setFocus();
  // With the old text selected, typing replaces it, and Enter searches for it again.
  searchCbBox_->lineEdit()->selectAll();
}

void TSearchDLG::OKBtnClick() {
  if (!ok_) return;
  SearchTexts texts;
  texts.pattern = searchCbBox_->currentText().toStdString();
  // In search mode the disabled box may still show a text from an earlier replace run; it is not
  // passed on.
  if (replace_) texts.replacement = replaceCbBox_->currentText().toStdString();
  texts.forward = endRdBtn_->isChecked();
  const SearchVerdict verdict = ok_(texts);
  if (verdict != SearchVerdict::Accepted) {
    // Only RefuseReplacement points at the replacement; every other refusal goes to the search
    // box.
    QComboBox* box = verdict == SearchVerdict::RefuseReplacement ? replaceCbBox_ : searchCbBox_;
    box->setFocus();
    box->lineEdit()->selectAll();
    return;
  }
  // Reached only after acceptance, so refused texts do not enter the lists.
  RememberText(searchCbBox_, openedSearch_);
  if (replace_) RememberText(replaceCbBox_, openedReplace_);
  accept();
}

// Compares with the opening text, not with the list: a box opened with "abc" and accepted
// unchanged adds nothing, while typing an older entry "xyz" over it puts "xyz" at the end once
// more.
void TSearchDLG::RememberText(QComboBox* box, const QString& opened) {
  const QString text = box->currentText();
  if (text == opened) return;
  box->addItem(text);
  box->setCurrentText(text);  // adding the first item makes it current; the box shows what was typed either way
}

bool RunSearchDialog(QWidget& main, bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok) {
  return DialogOf<TSearchDLG>(main, &main).Run(replace, ok);
}

}  // namespace rxm
