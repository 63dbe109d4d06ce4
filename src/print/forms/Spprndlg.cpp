/*
 * Asks for the extra print settings in a modal dialog and hands them back only when OK is pressed.
 * Run goes through three steps: Show copies the options into the controls, exec keeps the dialog
 * up while showEvent sizes and places it, and Choices reads the controls again. The caller's
 * options stay untouched until that last step.
 */
#include "print/forms/Spprndlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace rxm {
namespace {

// A sheet of manuscript paper standing or lying, for the orientation group.
QPixmap SheetPicture(bool portrait) {
  const QSize size = portrait ? QSize(24, 32) : QSize(32, 24);
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(QColor(0, 128, 0));
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  // Upright, x takes 4, 8, 12, 16 and 20, five lines from y 4 to 27; lying, it runs on to 28,
  // seven lines from y 4 to 19.
  for (int x = 4; x < size.width() - 3; x += 4) p.drawLine(x, 4, x, size.height() - 5);
  return pixmap;
}

}  // namespace

TSpecialPrnSetDLG::TSpecialPrnSetDLG(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      tateOkiRdBtn_(new QRadioButton(QStringLiteral(" 縦(&P)"), this)),
      yokoOkiRdBtn_(new QRadioButton(QStringLiteral(" 横(&L)"), this)),
      nonKeisenChk_(new QCheckBox(QStringLiteral(" 罫線を省く（より高速に印刷される）"), this)),
      blackColorChk_(new QCheckBox(QStringLiteral(" テキスト･罫線を黒色で印刷"), this)),
      pageNumChk_(new QCheckBox(QStringLiteral(" ページ番号を印刷"), this)),
      okBtn_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("SpecialPrnSetDLG"));
  tateOkiRdBtn_->setObjectName(QStringLiteral("TateOkiRdBtn"));
  yokoOkiRdBtn_->setObjectName(QStringLiteral("YokoOkiRdBtn"));
  nonKeisenChk_->setObjectName(QStringLiteral("NonKeisenChk"));
  blackColorChk_->setObjectName(QStringLiteral("BlackColorChk"));
  pageNumChk_->setObjectName(QStringLiteral("PageNumChk"));
  okBtn_->setObjectName(QStringLiteral("OkBtn"));
  okBtn_->setDefault(true);
  auto* canselBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  canselBtn->setObjectName(QStringLiteral("CanselBtn"));
  // A focused auto-default button would take over Enter; with this off, Enter stays with OK.
  canselBtn->setAutoDefault(false);
  auto* cautionLbl = new QLabel(QStringLiteral("※横(L)は、印刷により多くの時間が必要"), this);
  cautionLbl->setObjectName(QStringLiteral("CautionLbl"));

  auto* group = new QGroupBox(QStringLiteral(" 印刷の向き "), this);
  auto* pictures = new QGridLayout(group);
  auto* tateImg = new QLabel(group);
  tateImg->setPixmap(SheetPicture(true));
  auto* yokoImg = new QLabel(group);
  yokoImg->setPixmap(SheetPicture(false));
  pictures->addWidget(tateImg, 0, 0, Qt::AlignCenter);
  pictures->addWidget(yokoImg, 0, 1, Qt::AlignCenter);
  pictures->addWidget(tateOkiRdBtn_, 1, 0);
  pictures->addWidget(yokoOkiRdBtn_, 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okBtn_);
  buttons->addWidget(canselBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(cautionLbl);
  layout->addWidget(nonKeisenChk_);
  layout->addWidget(blackColorChk_);
  layout->addWidget(pageNumChk_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(canselBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets only the title and the controls; the window itself appears in exec.
void TSpecialPrnSetDLG::Show(const SpecialPrintOptions& options) {
  setWindowTitle(QStringLiteral("印刷 - 追加設定"));
  tateOkiRdBtn_->setChecked(options.portrait);
  // The radio buttons exclude each other, and a checked one ignores setChecked(false): when
  // tateOkiRdBtn_ is on and portrait is false, this second call is what turns it off.
  yokoOkiRdBtn_->setChecked(!options.portrait);
  nonKeisenChk_->setChecked(options.nonKeisen);
  blackColorChk_->setChecked(options.blackColor);
  pageNumChk_->setChecked(options.pageNumbers);
}

bool TSpecialPrnSetDLG::Run(SpecialPrintOptions& options) {
  Show(options);
  if (exec() != QDialog::Accepted) return false;
  options = Choices();
  return true;
}

SpecialPrintOptions TSpecialPrnSetDLG::Choices() const {
  // The values go by position, so their order must match the fields of SpecialPrintOptions.
  return {tateOkiRdBtn_->isChecked(), nonKeisenChk_->isChecked(), blackColorChk_->isChecked(),
          pageNumChk_->isChecked()};
}

void TSpecialPrnSetDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The size must be settled before the move, which subtracts half of it: 300 by 200 on a work
  // area of 1920 by 1040 at (0, 0) goes to (959 - 149, 519 - 99) = (810, 420).
  adjustSize();
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  okBtn_->setFocus();
}

}  // namespace rxm
