/*
 * Runs a modal form in which a page is typed or scrolled to, and hands its number back. The bar
 * writes into the edit, but typing leaves the bar where it is, so the edit alone decides the
 * result. A range click or a new showing puts both back to page 1. Enter and OK meet in accept,
 * Escape and Cancel in reject; AskJumpPage reads the target they stored.
 */
#include "search/forms/Jumppage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/DialogOf.h"
#include "search/PageJump.h"

namespace rxm {

TJumpPageDLG::TJumpPageDLG(Editor& ed, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ed_(ed),
      pageLbl_(new QLabel(QStringLiteral("《 指定ページへ 》"), this)),
      rdBtn9999_(new QRadioButton(QStringLiteral("9999"), this)),
      rdBtn1000_(new QRadioButton(QStringLiteral("1000"), this)),
      rdBtn500_(new QRadioButton(QStringLiteral(" 500"), this)),
      pageScrlBar_(new QScrollBar(Qt::Horizontal, this)),
      pageMskEdt_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("JumpPageDLG"));
  setWindowTitle(QString::fromUtf8(kCaption));
  pageLbl_->setObjectName(QStringLiteral("PageLbl"));
  rdBtn9999_->setObjectName(QStringLiteral("RdBtn9999"));
  rdBtn1000_->setObjectName(QStringLiteral("RdBtn1000"));
  rdBtn500_->setObjectName(QStringLiteral("RdBtn500"));
  rdBtn500_->setChecked(true);
  pageScrlBar_->setObjectName(QStringLiteral("PageScrlBar"));
  pageScrlBar_->setRange(1, kJumpDefaultRange);
  pageScrlBar_->setPageStep(10);
  // Fixed so that the maximum, which stands for page 1, stays at the right under a right-to-left
  // layout too.
  pageScrlBar_->setLayoutDirection(Qt::LeftToRight);
  pageMskEdt_->setObjectName(QStringLiteral("PageMskEdt"));
  pageMskEdt_->setInputMask(QStringLiteral("0000;_"));  // up to four digits, blanks shown as "_"
  pageMskEdt_->setMaxLength(4);
  auto* okBtn = new QPushButton(QStringLiteral("OK"), this);
  okBtn->setObjectName(QStringLiteral("OKBtn"));
  okBtn->setDefault(true);
  auto* cancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  cancelBtn->setAutoDefault(false);

  auto* ranges = new QHBoxLayout;
  for (QRadioButton* b : {rdBtn9999_, rdBtn1000_, rdBtn500_}) ranges->addWidget(b);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okBtn);
  buttons->addWidget(cancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pageLbl_);
  layout->addLayout(ranges);
  layout->addWidget(pageScrlBar_);
  layout->addWidget(pageMskEdt_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(rdBtn9999_, &QRadioButton::clicked, this, [this] { RangeClick(9999); });
  connect(rdBtn1000_, &QRadioButton::clicked, this, [this] { RangeClick(1000); });
  connect(rdBtn500_, &QRadioButton::clicked, this, [this] { RangeClick(500); });
  connect(pageScrlBar_, &QScrollBar::valueChanged, this, &TJumpPageDLG::PageScrlBarChange);
  connect(okBtn, &QPushButton::clicked, this, &TJumpPageDLG::accept);
  connect(cancelBtn, &QPushButton::clicked, this, &TJumpPageDLG::reject);
  // Enter accepts wherever the focus is, a focused Cancel button included; the form sees keys first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

std::int32_t TJumpPageDLG::CheckedRange() const {
  if (rdBtn9999_->isChecked()) return 9999;
  if (rdBtn1000_->isChecked()) return 1000;
  return 500;
}

void TJumpPageDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing and activating in one: the maximum by the range button, then page 1 at the right end.
  pageScrlBar_->setMaximum(CheckedRange());
  pageScrlBar_->setValue(pageScrlBar_->maximum());
  pageMskEdt_->setText(QStringLiteral("1"));
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
  pageMskEdt_->setFocus();
}

void TJumpPageDLG::RangeClick(std::int32_t range) {
  // The maximum goes first, since setValue clamps: from 500 to 9999 in the other order, the bar
  // would stay at 500, which is then page 9500.
  pageScrlBar_->setMaximum(range);
  pageScrlBar_->setValue(range);
  // Needed because setValue signals only a change: with the bar already at 500 and 37 typed, a
  // click on 500 would leave the 37.
  pageMskEdt_->setText(QStringLiteral("1"));
}

// With a maximum of 500, position 500 gives page 1, 491 gives 10 and 1 gives 500.
void TJumpPageDLG::PageScrlBarChange(int position) {
  pageMskEdt_->setText(QString::number(pageScrlBar_->maximum() - position + 1));
}

bool TJumpPageDLG::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      accept();
      return true;
    }
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TJumpPageDLG::accept() {
  // What the writer sees, blanks as spaces: the mask itself would close the gaps between digits.
  QString shown = pageMskEdt_->displayText();
  // An edit showing "1_2_" becomes "1 2 " and is refused instead of read as 12, while "12__" loses
  // its trailing blanks and gives 12.
  shown.replace(QLatin1Char('_'), QLatin1Char(' '));
  const std::optional<std::int32_t> target = ReadJumpTarget(shown.toStdString());
  // Tests for a missing value, not for 0: an empty edit reads as 0 and closes the dialog without a
  // jump.
  if (!target) {
    ReportUnreadablePage(ed_);
    pageMskEdt_->setFocus();
    return;
  }
  jumpTarget_ = *target;
  QDialog::accept();
}

void TJumpPageDLG::reject() {
  // The dialog outlives the run, so a page accepted earlier would otherwise still be here and be
  // jumped to again.
  jumpTarget_ = 0;
  QDialog::reject();
}

std::int32_t AskJumpPage(Editor& ed, QWidget& main) {
  TJumpPageDLG& dialog = DialogOf<TJumpPageDLG>(main, ed, &main);
  dialog.exec();
  // By the time exec returns, accept or reject has set the target, so the result code is not
  // needed.
  return dialog.JumpTarget();
}

}  // namespace rxm
