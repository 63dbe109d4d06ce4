/*
 * Builds the information dialog with three tabs: version, text capacity and installation times.
 * The constructor lays out every label once and keeps pointers only to those whose text changes.
 * Run then fills these from ReadInformation, centres the dialog and blocks until it is closed, so
 * each call shows current values. The Label and Page helpers give the tabs a common look and a
 * closing button.
 */
#include "app/forms/Informat.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

#include "app/Information.h"
#include "app/forms/FormFonts.h"
#include "app/forms/Pictures.h"

namespace rxm {
namespace {

const QColor kNavy(0, 0, 128), kRed(255, 0, 0), kBlack(0, 0, 0);

constexpr char kCopyright[] = "Copyright (C) 2026 The RXM authors";

// The parent owns the label, so callers may ignore the returned pointer unless they change the
// text later. Only the horizontal alignment is the caller's choice; the vertical one is always
// centred.
QLabel* Label(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& color,
              const QRect& place, Qt::Alignment align = Qt::AlignLeft) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setGeometry(place);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

// A tab's page: the program's icon and the OK button that closes the dialog.
QWidget* Page(QDialog* dialog, const char* imageName, const char* buttonName) {
  // Created without a parent: addTab hands the page to the tab widget, which then owns it and,
  // through it, the icon and the button.
  auto* page = new QWidget;
  auto* icon = new QLabel(page);
  icon->setObjectName(QString::fromLatin1(imageName));
  icon->setPixmap(ProgramIconPicture());
  icon->setGeometry(16, 24, 32, 32);
  auto* ok = new QPushButton(QStringLiteral("OK"), page);
  ok->setObjectName(QString::fromLatin1(buttonName));
  ok->setGeometry(134, 150, 32, 22);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return page;
}

// Decodes the bytes as UTF-8, so the literals passed in must be compiled in that encoding or the
// Japanese captions turn to garbage.
QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Only a reference to the editor is kept, so the editor must outlive the dialog.
TInformationDLG::TInformationDLG(Editor& ed, QWidget* owner) : QDialog(owner), ed_(ed) {
  setObjectName(QStringLiteral("TInformationDLG"));
  setWindowTitle(QStringLiteral("RXM for Windows"));
  setFixedSize(312, 213);
  informationTbNt_ = new QTabWidget(this);
  informationTbNt_->setObjectName(QStringLiteral("InformationTbNt"));
  informationTbNt_->setGeometry(0, 0, 312, 213);
  informationTbNt_->tabBar()->setFont(FormFont(kGothic, 12));
  // The tabs' pages keep their own fonts; the bar's font is only the captions'.
  informationTbNt_->setFont(FormFont(kGothic, 12));

  QWidget* version = Page(this, "RXMImg1", "VersionBtn");
  Label(version, "ProgramLbl", U("『紙燕』for Windows"), FormFont(kMincho, 16, true), kBlack, {64, 20, 236, 22});
  Label(version, "VersionLbl", U("Version 8.01c"), FormFont(kTimes, 16, true), kBlack, {64, 46, 236, 22});
  // The other labels here start at x 64 to clear the icon, which ends at 48. This one lies below
  // the icon, so it can start at 8 and use nearly the full width for wrapped text.
  Label(version, "CopyrightLbl", U(kCopyright), FormFont(kTimes, 16, true, true), kBlack, {8, 90, 292, 44},
        Qt::AlignHCenter)
      ->setWordWrap(true);
  informationTbNt_->addTab(version, U("バージョン"));

  QWidget* info = Page(this, "RXMImg2", "InfoBtn");
  const QFont g15 = FormFont(kGothic, 15);
  Label(info, "BufferTitleLbl", U("《 編集テキストの容量 》"), FormFont(kGothic, 15, true), kBlack, {64, 8, 236, 20});
  // The number is right-aligned and its unit is a separate label, so the unit stays put as digits
  // are added. The value ends at 56 + 100 = 156 and the unit starts at 162; the page count also
  // ends at 156, from 78 + 78. The "0" stands only until Fill runs.
  bufferSizeLbl_ = Label(info, "BufferSizeLbl", U("0"), g15, kBlack, {56, 36, 100, 20}, Qt::AlignRight);
  Label(info, "BufferLbl", U("ﾊﾞｲﾄ ﾊﾞｯﾌｧ"), g15, kBlack, {162, 36, 140, 20});
  usingSizeLbl_ = Label(info, "UsingSizeLbl", U("0"), g15, kNavy, {56, 60, 100, 20}, Qt::AlignRight);
  Label(info, "UsingLbl", U("ﾊﾞｲﾄ 執筆中"), g15, kBlack, {162, 60, 140, 20});
  usingZenkakuLbl_ = Label(info, "UsingZenkakuLbl", U("0"), g15, kNavy, {56, 84, 100, 20}, Qt::AlignRight);
  Label(info, "UsingZenLbl", U("文字(全角)"), g15, kBlack, {162, 84, 140, 20});
  Label(info, "ZenLbl", U("全"), g15, kBlack, {56, 114, 20, 20});
  totalPageLbl_ =
      Label(info, "TotalPageLbl", U("0000"), FormFont(kGothic, 16), kRed, {78, 114, 78, 20}, Qt::AlignRight);
  Label(info, "PageLbl", U("ﾍﾟｰｼﾞ"), g15, kBlack, {162, 114, 80, 20});
  informationTbNt_->addTab(info, U("編集容量"));

  QWidget* install = Page(this, "RXMImg3", "InstallBtn");
  const QFont g16 = FormFont(kGothic, 16);
  Label(install, "InstallLbl", U("インストールされた時刻"), FormFont(kGothic, 16, true), kBlack, {64, 16, 236, 20});
  installDateTimeLbl_ =
      Label(install, "InstallDateTimeLbl", QString(), FormFont(kGothic, 16, true), kNavy, {64, 40, 236, 20});
  Label(install, "RXMWINEXE_Lbl", U("RXMWIN.EXEのﾀｲﾑｽﾀﾝﾌﾟ"), FormFont(kGothic, 16, false, true), kRed,
        {64, 76, 236, 20});
  rxmwinExeDateTimeLbl_ =
      Label(install, "RXMWINEXE_DateTimeLbl", QString(), FormFont(kGothic, 16, true), kNavy, {64, 100, 236, 20});
  informationTbNt_->addTab(install, U("インストール"));

  // Enter presses the OK of the tab that is shown.
  auto makeDefault = [this](int index) {
    // The index is -1 when no tab is current; widget then returns null and nothing changes.
    if (QWidget* page = informationTbNt_->widget(index))
      if (auto* ok = page->findChild<QPushButton*>()) ok->setDefault(true);
  };
  connect(informationTbNt_, &QTabWidget::currentChanged, this, makeDefault);
  // Called by hand because the first tab became current while the tabs were being added, before
  // the signal was connected.
  makeDefault(0);
}

void TInformationDLG::Fill() {
  setWindowTitle(QStringLiteral("RXM for Windows"));
  const InformationValues v = ReadInformation(ed_);
  bufferSizeLbl_->setText(QString::fromStdString(v.capacity));
  usingSizeLbl_->setText(QString::fromStdString(v.bytesInUse));
  usingZenkakuLbl_->setText(QString::fromStdString(v.cellsInUse));
  totalPageLbl_->setText(QString::fromStdString(v.pages));
  installDateTimeLbl_->setText(QString::fromStdString(v.installTime));
  rxmwinExeDateTimeLbl_->setText(QString::fromStdString(v.programTime));
}

void TInformationDLG::Run() {
  // Filled before exec, which does not return until the dialog closes; the values therefore stay
  // as they were at opening.
  Fill();
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  exec();
}

}  // namespace rxm
