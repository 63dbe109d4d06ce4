/*
 * Shows a modal message box and turns the button pressed into a BoxAnswer. The style is first
 * reduced to an icon and two flags, yesNo and cancel; these decide which buttons are added and,
 * after the box closes, how the click is read.
 */
#include "platform/QtMessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace rxm {

QString MessageText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The pairs go first; otherwise each "\r\n" would end up as two line breaks.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

BoxAnswer ShowMessageBox(QWidget* owner, std::string_view text, BoxStyle style) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromUtf8(kCaption));
  box.setText(MessageText(text));
  // The two warning questions set no icon below and rely on this starting value.
  QMessageBox::Icon icon = QMessageBox::Warning;
  bool yesNo = false, cancel = false;
  switch (style) {
    case BoxStyle::Error: icon = QMessageBox::Critical; break;
    case BoxStyle::Warning: icon = QMessageBox::Warning; break;
    case BoxStyle::Information: icon = QMessageBox::Information; break;
    case BoxStyle::WarningYesNoCancel: yesNo = cancel = true; break;
    case BoxStyle::WarningYesNo: yesNo = true; break;
    case BoxStyle::InformationYesNo:
      icon = QMessageBox::Information;
      yesNo = true;
      break;
  }
  box.setIcon(icon);
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* cancelBtn = nullptr;
  if (yesNo) {
    yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    if (cancel) cancelBtn = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // The first button (Yes) is the default of every question, as it was on the original platform.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel ? static_cast<QAbstractButton*>(cancelBtn) : no);
  } else {
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  // Must come before the comparisons: without a question yes and no are null, and so would match a
  // missing click.
  if (!yesNo) return BoxAnswer::Ok;
  if (clicked == yes) return BoxAnswer::Yes;
  if (clicked == no) return BoxAnswer::No;
  // Reached by Cancel or when no button was recorded; a box without Cancel then answers No, never
  // Yes.
  return cancel ? BoxAnswer::Cancel : BoxAnswer::No;
}

}  // namespace rxm
