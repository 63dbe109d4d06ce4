/*
 * Builds the tabbed options dialog and runs it modally on a private copy of the option values. Run
 * takes the caller's values into working_, Load puts them into the controls, and the caller's
 * values are replaced only when the dialog is accepted. Controls that have a preview write to
 * working_ as they change and call ShowPreviews, while the plain choices are collected by Read
 * after acceptance. The four scroll bars work through the grid functions, and SyncBars then writes
 * the result back to them with scrollSync_ off, so that the bars' own signals are not taken for
 * user input.
 */
#include "settings/forms/Option.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "core/MessageBox.h"
#include "platform/DialogOf.h"
#include "platform/Fonts.h"
#include "platform/QtSurface.h"
#include "render/Palette.h"
#include "settings/FontCheck.h"
#include "settings/SettingsValues.h"
#include "settings/forms/FocusScrollBar.h"

namespace rxm {
namespace {

constexpr int kArrowStep = 1;
constexpr int kPageStep = 4;

// The index is added to kPaletteRelative without a range check, so callers pass a known index or
// clamp it first, as ShowPreviews does.
QColor PaletteColor(int index) { return ToQColor(kPaletteRelative + static_cast<std::uint32_t>(index)); }

// Red goes into the lowest byte, green into the second and blue into the third: red 0, green 128,
// blue 128 gives 0x808000. The top byte stays zero, which SanitizeSettings requires of a font
// colour.
std::uint32_t ToColorValue(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

QIcon Swatch(const QColor& c) {
  QPixmap p(24, 12);
  p.fill(c);
  return QIcon(p);
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(Text(text), parent);
  // Captions that no code looks up pass a null name and keep an empty object name.
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Returns the widget it was given, so creating, naming and storing it fit in one expression with
// its exact type kept.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

void SetTextColor(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

void SetBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // A plain child widget does not paint its own background by default; without this the palette
  // colour set above would not show.
  w->setAutoFillBackground(true);
}

QScrollBar* NewBar(Qt::Orientation o, QWidget* parent, const char* name) {
  auto* bar = Named(new FocusScrollBar(o, parent), name);
  bar->setSingleStep(kArrowStep);
  bar->setPageStep(kPageStep);
  return bar;
}

// The platform's font dialog: name, style, size, underline and strike-out, only installed families.
std::optional<QFont> PlatformFontDialog(const QFont& initial, QWidget* parent) {
  bool ok = false;
  // On cancel getFont still returns a font, the initial one, so only ok tells a cancelled dialog
  // from a choice of the same font.
  const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QString::fromUtf8(kCaption));
  if (!ok) return std::nullopt;
  return chosen;
}

// The font dialog's view of a spec: the installed family the name maps to, in points.
QFont DialogFont(const FontSpec& spec) {
  QFont f = BodyQFont(spec);
  f.setFamily(FamiliesFor(spec.name).front());
  // Qt accepts only point sizes above zero, so a size of 0 or less is offered as 1. Setting points
  // also replaces any pixel size that BodyQFont gave the font.
  f.setPointSize(std::max<int>(1, spec.size));
  return f;
}

}  // namespace

TOptionDLG::TOptionDLG(Editor& ed, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ed_(ed), chooseFont_(PlatformFontDialog) {
  setObjectName(QStringLiteral("OptionDLG"));
  setWindowTitle(QString::fromUtf8(kCaption));
  // The order of the tabs is also the meaning of dialogMemory.optionTab, which stores a plain
  // index: moving a tab would make a remembered index open another page. The tabs are built before
  // the row of buttons, which places their controls earlier in the default focus order.
  optionTbNt_ = Named(new QTabWidget(this), "OptionTbNt");
  optionTbNt_->addTab(BuildGridTab(), Text("縦・横"));
  optionTbNt_->addTab(BuildRuleTab(), Text("罫線・背景"));
  optionTbNt_->addTab(BuildCursorTab(), Text("ｶｰｿﾙ移動"));
  optionTbNt_->addTab(BuildShioriTab(), Text("栞･ﾌﾞﾛｯｸ"));
  optionTbNt_->addTab(BuildOtherTab(), Text("その他"));

  fontBtn_ = Named(new QPushButton(Text("本文フォント"), this), "FontBtn");
  fontNameLbl_ = NewLabel(this, "FontNameLbl", "");
  // The platform's font dialog has no colour: the body colour is chosen here, from the 20 colours.
  bodyColorCbBox_ = Named(new QComboBox(this), "BodyColorCbBox");
  bodyColorCbBox_->setToolTip(Text("本文の色"));
  // The item's data is the colour value itself, not its index, because bodyFont.color may hold a
  // colour outside the palette. ShowPreviews searches by this value, so both sides must put the
  // same type into the QVariant.
  for (int i = 0; i < kPaletteSize; ++i)
    bodyColorCbBox_->addItem(Swatch(PaletteColor(i)), QString(), QVariant::fromValue(ToColorValue(PaletteColor(i))));
  allOKBtn_ = Named(new QPushButton(Text("すべて設定"), this), "AllOKBtn");
  cancelBtn_ = Named(new QPushButton(Text("すべてｷｬﾝｾﾙ"), this), "CancelBtn");
  // Enter on any control but another button cancels.
  cancelBtn_->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(fontBtn_);
  buttons->addWidget(bodyColorCbBox_);
  buttons->addWidget(fontNameLbl_, 1);
  buttons->addWidget(allOKBtn_);
  buttons->addWidget(cancelBtn_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(optionTbNt_);
  layout->addLayout(buttons);
  // The dialog stays at its layout's size hint, so it follows its contents, such as a longer font
  // name, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(fontBtn_, &QPushButton::clicked, this, &TOptionDLG::FontBtnClick);
  connect(allOKBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // The activated signal comes only from a choice by the user. ShowPreviews sets the current index
  // itself, and with currentIndexChanged that would lead back into this handler.
  connect(bodyColorCbBox_, &QComboBox::activated, this, [this](int index) {
    working_.bodyFont.color = bodyColorCbBox_->itemData(index).toUInt();
    ShowPreviews();
  });
}

// The vertical bars stand for the cell count and the spacing between cells, the horizontal ones
// for the line count and the spacing between lines. The inner panel holds the two spacing bars.
// Ranges, positions and numbers stay unset here until Load calls SyncBars.
QWidget* TOptionDLG::BuildGridTab() {
  auto* tab = new QWidget;
  vScrlBar_ = NewBar(Qt::Vertical, tab, "VScrlBar");
  hScrlBar_ = NewBar(Qt::Horizontal, tab, "HScrlBar");
  ketaSuuLbl_ = NewLabel(tab, "KetaSuuLbl", "");
  gyouSuuLbl_ = NewLabel(tab, "GyouSuuLbl", "");
  vMaxLbl_ = NewLabel(tab, "VMaxLbl", "");
  hMaxLbl_ = NewLabel(tab, "HMaxLbl", "");
  auto* panel = Named(new QWidget(tab), "TateYokoPnl");
  SetBackground(panel, PaletteColor(6));  // teal
  vSpcScrlBar_ = NewBar(Qt::Vertical, panel, "VSpcScrlBar");
  hSpcScrlBar_ = NewBar(Qt::Horizontal, panel, "HSpcScrlBar");
  vSpaceLbl_ = NewLabel(panel, "VSpaceLbl", "");
  hSpaceLbl_ = NewLabel(panel, "HSpaceLbl", "");
  vSpcMaxLbl_ = NewLabel(panel, "VSpcMaxLbl", "");
  hSpcMaxLbl_ = NewLabel(panel, "HSpcMaxLbl", "");
  vScrlBar_->setMinimumHeight(150);
  hScrlBar_->setMinimumWidth(150);
  vSpcScrlBar_->setMinimumHeight(80);
  hSpcScrlBar_->setMinimumWidth(100);

  auto* p = new QGridLayout(panel);
  p->addWidget(NewLabel(panel, nullptr, "文字間スペース"), 0, 0, 1, 3);
  p->addWidget(NewLabel(panel, nullptr, "（ピクセル）"), 1, 0, 1, 3);
  p->addWidget(NewLabel(panel, nullptr, "縦"), 2, 0);
  // The bar spans rows 2 to 4, beside its value, the caption for the maximum and the maximum
  // itself.
  p->addWidget(vSpcScrlBar_, 2, 1, 3, 1);
  p->addWidget(vSpaceLbl_, 2, 2);
  p->addWidget(NewLabel(panel, nullptr, "最大"), 3, 2);
  p->addWidget(vSpcMaxLbl_, 4, 2);
  p->addWidget(NewLabel(panel, nullptr, "横"), 5, 0);
  p->addWidget(hSpcScrlBar_, 5, 1, 1, 2);
  p->addWidget(hSpaceLbl_, 6, 1);
  p->addWidget(NewLabel(panel, nullptr, "最大"), 7, 1);
  p->addWidget(hSpcMaxLbl_, 7, 2);

  auto* g = new QGridLayout(tab);
  g->addWidget(NewLabel(tab, nullptr, "横"), 0, 1);
  g->addWidget(NewLabel(tab, nullptr, "行　数"), 0, 2);
  g->addWidget(hScrlBar_, 1, 1, 1, 3);
  g->addWidget(gyouSuuLbl_, 2, 1);
  g->addWidget(NewLabel(tab, nullptr, "最大"), 2, 2);
  g->addWidget(hMaxLbl_, 2, 3);
  g->addWidget(NewLabel(tab, nullptr, "縦"), 3, 0);
  g->addWidget(NewLabel(tab, nullptr, "桁"), 4, 0);
  g->addWidget(NewLabel(tab, nullptr, "数"), 5, 0);
  g->addWidget(vScrlBar_, 3, 1, 6, 1);
  g->addWidget(ketaSuuLbl_, 6, 2);
  g->addWidget(NewLabel(tab, nullptr, "最大"), 7, 2);
  g->addWidget(vMaxLbl_, 8, 2);
  g->addWidget(panel, 3, 3, 6, 1);

  // Tab goes through the bars in the order the tab lists them, then on to the buttons below.
  QWidget::setTabOrder(vScrlBar_, hScrlBar_);
  QWidget::setTabOrder(hScrlBar_, vSpcScrlBar_);
  QWidget::setTabOrder(vSpcScrlBar_, hSpcScrlBar_);

  // The valueChanged signal is sent for changes made by the program as well as by the user, so the
  // four handlers test scrollSync_ before doing anything. A handler added here needs the same
  // test.
  connect(vScrlBar_, &QScrollBar::valueChanged, this, &TOptionDLG::VScrlBarChange);
  connect(vSpcScrlBar_, &QScrollBar::valueChanged, this, &TOptionDLG::VSpcScrlBarChange);
  connect(hScrlBar_, &QScrollBar::valueChanged, this, &TOptionDLG::HScrlBarChange);
  connect(hSpcScrlBar_, &QScrollBar::valueChanged, this, &TOptionDLG::HSpcScrlBarChange);
  return tab;
}

// Fills box with one radio button per palette colour. Object names count from 1 but group ids are
// palette indices from 0, so a clicked id can be stored as the colour without conversion.
QButtonGroup* TOptionDLG::ColourGroup(QWidget* box, const char* prefix) {
  auto* group = new QButtonGroup(box);
  auto* grid = new QGridLayout(box);
  grid->setSpacing(1);
  for (int k = 1; k <= kPaletteSize; ++k) {
    auto* b = new QRadioButton(box);
    b->setObjectName(QString::fromLatin1(prefix) + QString::number(k));
    b->setIcon(Swatch(PaletteColor(k - 1)));  // button k shows its own colour, index k - 1
    group->addButton(b, k - 1);
    // Ten buttons go into a column before the next one starts: k = 10 lands in row 9 of column 0,
    // k = 11 in row 0 of column 1, and k = 20 in row 9 of column 1.
    grid->addWidget(b, (k - 1) % 10, (k - 1) / 10);
  }
  return group;
}

QWidget* TOptionDLG::BuildRuleTab() {
  auto* tab = new QWidget;
  keiChkBox_ = Named(new QCheckBox(Text(" 罫線表示"), tab), "KeiChkBox");
  auto* keiBox = Named(new QGroupBox(Text(" 罫線色 "), tab), "KeiGpBox");
  keiGroup_ = ColourGroup(keiBox, "KeiRdBtn");
  auto* bkBox = Named(new QGroupBox(Text(" 背景色 "), tab), "BkGpBox");
  bkGroup_ = ColourGroup(bkBox, "BkRdBtn");
  keiPnl_ = Named(new QWidget(tab), "KeiPnl");
  auto* preview = new QGridLayout(keiPnl_);
  for (int i = 0; i < 4; ++i) {
    // The temporary string behind c_str() lives until the end of this statement, and NewLabel
    // copies the name into a QString before that.
    keiLbls_[i] = NewLabel(keiPnl_, ("KeiLbl" + std::to_string(i + 1)).c_str(), "□□□");
    preview->addWidget(keiLbls_[i], i, 0);
  }
  honLbl_ = NewLabel(keiPnl_, "HonLbl", "本");
  bunLbl_ = NewLabel(keiPnl_, "BunLbl", "文");
  preview->addWidget(honLbl_, 1, 1);
  preview->addWidget(bunLbl_, 2, 1);

  auto* side = new QVBoxLayout;
  side->addWidget(keiChkBox_);
  side->addWidget(keiPnl_);
  side->addStretch();
  auto* h = new QHBoxLayout(tab);
  h->addLayout(side);
  h->addWidget(keiBox);
  h->addWidget(bkBox);

  // The toggled signal also fires when Load changes the box; it then writes back the value Load
  // has just read from working_, so nothing is altered.
  connect(keiChkBox_, &QCheckBox::toggled, this, [this](bool on) {
    working_.keiDisplay = on;
    ShowPreviews();
  });
  // The idClicked signal reports clicks only, not the setChecked calls in Load, which is why Load
  // ends with its own call of ShowPreviews.
  connect(keiGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    working_.keiColor = id;
    ShowPreviews();
  });
  connect(bkGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    working_.bkColor = id;
    ShowPreviews();
  });
  return tab;
}

QWidget* TOptionDLG::BuildCursorTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  // Builds one two-way choice and stores the buttons through references to the member pointers, so
  // the members are valid once it returns. Radio buttons exclude one another within the same
  // parent, so a group box for every pair keeps the four choices independent.
  const auto pair = [&](const char* caption, QRadioButton*& yes, const char* yesName, const char* yesText,
                        QRadioButton*& no, const char* noName, const char* noText) {
    auto* box = new QGroupBox(Text(caption), tab);
    yes = Named(new QRadioButton(Text(yesText), box), yesName);
    no = Named(new QRadioButton(Text(noText), box), noName);
    auto* l = new QHBoxLayout(box);
    l->addWidget(yes);
    l->addWidget(no);
    v->addWidget(box);
  };
  // The first button of a pair stands for true in the option values, but true does not mean the
  // same for both arrows: for the up key it restricts movement to cells with text, for the down
  // key it allows cells without text. Swapping the arguments to make the pairs look alike would
  // invert a stored setting.
  pair(" ↑（ｱｯﾌﾟ）キー移動 ", bsTypeRdBtn_, "BsTypeRdBtn", "文字のある升目のみ移動", nonBsTypeRdBtn_, "NonBsTypeRdBtn",
       "文字のない升目にも移動");
  pair(" ↓（ﾀﾞｳﾝ）キー移動 ", downFreeRdBtn_, "DownFreeRdBtn", "文字のない升目にも移動", nonDownFreeRdBtn_,
       "NonDownFreeRdBtn", "文字のある升目のみ移動");
  pair(" End キー移動 ", endRelativeRdBtn_, "EndRelativeRdBtn", "行の文字列の最後に移動", endAbsoluteRdBtn_,
       "EndAbsoluteRdBtn", "１行の最大桁位置に移動");
  pair(" ﾌﾘｰｶｰｿﾙ の空白充填 ", freeHankakuRdBtn_, "FreeHankakuRdBtn", "半角空白を充填", freeZenkakuRdBtn_,
       "FreeZenkakuRdBtn", "全角空白を充填");
  return tab;
}

QWidget* TOptionDLG::BuildShioriTab() {
  auto* tab = new QWidget;
  shioriDisplayChkBox_ = Named(new QCheckBox(Text(" 栞位置表示"), tab), "ShioriDisplayChkBox");
  auto* shioriBox = Named(new QGroupBox(Text(" 栞の位置の色 "), tab), "ShioriGpBox");
  shioriGroup_ = ColourGroup(shioriBox, "ShioriRdBtn");
  auto* blockBox = Named(new QGroupBox(Text("ﾌﾞﾛｯｸ始終の色"), tab), "BlockGpBox");
  blockGroup_ = ColourGroup(blockBox, "BlockRdBtn");
  shioriBlockPnl_ = Named(new QWidget(tab), "ShioriBlockPnl");
  // Column 1 shows a block from top to bottom: the begin mark in row 0, the four letters in rows 1
  // to 4 and the end mark in row 5. Column 0 holds the bookmark's line and letter beside it.
  auto* preview = new QGridLayout(shioriBlockPnl_);
  blockBeginLbl_ = NewLabel(shioriBlockPnl_, "BlockBeginLbl", "┓");
  blockEndLbl_ = NewLabel(shioriBlockPnl_, "BlockEndLbl", "┗");
  const char* letters[] = {"ブ", "ロ", "ッ", "ク"};
  preview->addWidget(blockBeginLbl_, 0, 1);
  for (int i = 0; i < 4; ++i) {
    blockLetterLbls_[i] = NewLabel(shioriBlockPnl_, nullptr, letters[i]);
    preview->addWidget(blockLetterLbls_[i], i + 1, 1);
  }
  preview->addWidget(blockEndLbl_, 5, 1);
  shioriMarkLbl_ = NewLabel(shioriBlockPnl_, "ShioriMarkLbl", "━");
  shioriLbl_ = NewLabel(shioriBlockPnl_, "ShioriLbl", "栞");
  preview->addWidget(shioriMarkLbl_, 2, 0);
  preview->addWidget(shioriLbl_, 3, 0);

  auto* side = new QVBoxLayout;
  side->addWidget(shioriDisplayChkBox_);
  side->addWidget(shioriBlockPnl_);
  side->addStretch();
  auto* h = new QHBoxLayout(tab);
  h->addLayout(side);
  h->addWidget(shioriBox);
  h->addWidget(blockBox);

  // Only the bookmark's line and letter follow this box; the block marks stay visible whatever its
  // state.
  connect(shioriDisplayChkBox_, &QCheckBox::toggled, this, [this](bool on) {
    working_.shioriDisplay = on;
    ShowPreviews();
  });
  connect(shioriGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    working_.shioriColor = id;
    ShowPreviews();
  });
  connect(blockGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    working_.blockColor = id;
    ShowPreviews();
  });
  return tab;
}

QWidget* TOptionDLG::BuildOtherTab() {
  auto* tab = new QWidget;
  hankakuOhtenChk_ = Named(new QCheckBox(Text(" 半角横転表示"), tab), "HankakuOhtenChk");
  minusOhtenChk_ = Named(new QCheckBox(Text(" － 横転表示"), tab), "MinusOhtenChk");
  kaigyouMarkChk_ = Named(new QCheckBox(Text(" 改行マーク表示"), tab), "KaigyouMarkChk");
  // These two boxes have no QButtonGroup: the shared parent alone makes their buttons exclusive,
  // so the mark and its colour need separate boxes.
  auto* markBox = new QGroupBox(Text(" 改行マーク "), tab);
  kaiMark1RdBtn_ = Named(new QRadioButton(Text("←"), markBox), "KaiMark1RdBtn");
  kaiMark2RdBtn_ = Named(new QRadioButton(Text("⇔"), markBox), "KaiMark2RdBtn");
  auto* markLayout = new QHBoxLayout(markBox);
  markLayout->addWidget(kaiMark1RdBtn_);
  markLayout->addWidget(kaiMark2RdBtn_);
  auto* colourBox = new QGroupBox(Text(" 色 "), tab);
  kaiBlackRdBtn_ = Named(new QRadioButton(colourBox), "KaiBlackRdBtn");
  kaiBlackRdBtn_->setIcon(Swatch(Qt::black));
  kaiGrayRdBtn_ = Named(new QRadioButton(colourBox), "KaiGrayRdBtn");
  kaiGrayRdBtn_->setIcon(Swatch(QColor(128, 128, 128)));
  auto* colourLayout = new QHBoxLayout(colourBox);
  colourLayout->addWidget(kaiBlackRdBtn_);
  colourLayout->addWidget(kaiGrayRdBtn_);

  auto* quoteBox = new QGroupBox(Text(" 引用符の補正‘’“” "), tab);
  msTypeRdBtn_ = Named(new QRadioButton(Text("ＭＳタイプ"), quoteBox), "MSTypeRdBtn");
  jsTypeRdBtn_ = Named(new QRadioButton(Text("ＪＳタイプ"), quoteBox), "JSTypeRdBtn");
  noneTypeRdBtn_ = Named(new QRadioButton(Text("補正しない"), quoteBox), "NoneTypeRdBtn");
  quotationGroup_ = new QButtonGroup(quoteBox);
  // The ids are the stored quotationType values, not positions: the button shown last, for no
  // correction, has id 0. Load and Read pass them through unchanged, and SanitizeSettings accepts
  // 0 to 2, so a new id needs that limit raised too.
  quotationGroup_->addButton(msTypeRdBtn_, 1);
  quotationGroup_->addButton(jsTypeRdBtn_, 2);
  quotationGroup_->addButton(noneTypeRdBtn_, 0);
  auto* quote = new QGridLayout(quoteBox);
  quote->addWidget(NewLabel(quoteBox, nullptr, "※本文のフォントタイプ"), 0, 1);
  quote->addWidget(msTypeRdBtn_, 1, 0);
  quote->addWidget(NewLabel(quoteBox, nullptr, "MSﾌｫﾝﾄ, HGﾌｫﾝﾄ, DFﾌｫﾝﾄ"), 1, 1);
  quote->addWidget(NewLabel(quoteBox, nullptr, "RFﾌｫﾝﾄ, FCﾌｫﾝﾄ, System"), 2, 1);
  quote->addWidget(jsTypeRdBtn_, 3, 0);
  quote->addWidget(NewLabel(quoteBox, nullptr, "JSﾌｫﾝﾄ, 旧Font Gallery"), 3, 1);
  quote->addWidget(noneTypeRdBtn_, 4, 0);

  fastDisplayPageChk_ = Named(new QCheckBox(Text(" 高速ページアップ･ダウン"), tab), "FastDisplayPageChk");
  posUpdateQueryChk_ = Named(new QCheckBox(Text(" カーソル位置更新も文書更新"), tab), "PosUpdateQueryChk");
  auto* xcBox = new QGroupBox(Text(" ^X，^Cの割当 "), tab);
  cursorRdBtn_ = Named(new QRadioButton(Text("ｶｰｿﾙ移動用"), xcBox), "CursorRdBtn");
  cutCopyRdBtn_ = Named(new QRadioButton(Text("ｶｯﾄ･複写用"), xcBox), "CutCopyRdBtn");
  xcGroup_ = new QButtonGroup(xcBox);
  // These ids are likewise the stored xcAssign values, 0 for cursor movement and 1 for cut and
  // copy.
  xcGroup_->addButton(cursorRdBtn_, 0);
  xcGroup_->addButton(cutCopyRdBtn_, 1);
  auto* xc = new QHBoxLayout(xcBox);
  xc->addWidget(cursorRdBtn_);
  xc->addWidget(cutCopyRdBtn_);
  functionKeyChk_ = Named(new QCheckBox(Text(" ファンクションキー表示"), tab), "FunctionKeyChk");
  // Ours, not the record's: made last so that it comes last in the tab order.
  hangingChk_ = Named(new QCheckBox(Text(" 句読点のぶら下げ"), tab), "HangingPunctuationChk");

  auto* left = new QVBoxLayout;
  left->addWidget(hankakuOhtenChk_);
  left->addWidget(minusOhtenChk_);
  left->addWidget(kaigyouMarkChk_);
  left->addWidget(markBox);
  left->addWidget(colourBox);
  left->addWidget(hangingChk_);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(quoteBox);
  right->addWidget(fastDisplayPageChk_);
  right->addWidget(posUpdateQueryChk_);
  right->addWidget(xcBox);
  right->addWidget(functionKeyChk_);
  auto* h = new QHBoxLayout(tab);
  h->addLayout(left);
  h->addLayout(right);
  return tab;
}

// Combines the screen size set by Run with the cell size of the working font, so it is meaningful
// only after Run has set both. FontBtnClick must replace fontCell_ before it asks for a new
// context.
GridContext TOptionDLG::Context() const { return {screen_, fontCell_}; }

// Runs the dialog once and returns whether it was accepted. The caller's working is written only
// in that case; after a cancel it is exactly as it was passed in, although working_ may have
// changed.
bool TOptionDLG::Run(OptionValues& working, ScreenSize screen) {
  working_ = working;
  screen_ = screen;
  const QFont body = BodyQFont(working_.bodyFont);
  // Measured before the dialog opens, because the first move of a bar already passes this cell
  // size to the grid functions.
  fontCell_ = {MeasureFontWidth(body), MeasureFontHeight(body)};
  Load();
  // A remembered index outside the existing pages is brought to the nearest one: with five tabs, 7
  // opens page 4 and -1 opens page 0.
  optionTbNt_->setCurrentIndex(std::clamp(ed_.dialogMemory.optionTab, 0, optionTbNt_->count() - 1));
  const bool ok = exec() == QDialog::Accepted;
  // The page is remembered after a cancel too, since it belongs to the dialog and not to the
  // options.
  ed_.dialogMemory.optionTab = optionTbNt_->currentIndex();
  if (ok) {
    Read();
    working = working_;
  }
  return ok;
}

void TOptionDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Moves the top left corner so that the two centres meet: on a screen of 1920 by 1080 at the
  // origin the centre is (959, 539), a dialog of 400 by 300 has its own at (199, 149), and the
  // corner goes to (760, 390).
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
  cancelBtn_->setFocus();
}

// Puts working_ into the controls. Every control is set on each run, so no state from an earlier
// run of the same dialog object can show through.
void TOptionDLG::Load() {
  const OptionValues& v = working_;
  SyncBars();
  keiChkBox_->setChecked(v.keiDisplay);
  // A value outside the palette checks no button: exclusive groups need it off to clear every button.
  const auto check = [](QButtonGroup* g, int id) {
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == id);
    g->setExclusive(true);
  };
  check(keiGroup_, v.keiColor);
  check(bkGroup_, v.bkColor);
  (v.upKeyType ? bsTypeRdBtn_ : nonBsTypeRdBtn_)->setChecked(true);
  (v.downKeyType ? downFreeRdBtn_ : nonDownFreeRdBtn_)->setChecked(true);
  (v.endKeyType ? endRelativeRdBtn_ : endAbsoluteRdBtn_)->setChecked(true);
  (v.freeCursorFill ? freeHankakuRdBtn_ : freeZenkakuRdBtn_)->setChecked(true);
  shioriDisplayChkBox_->setChecked(v.shioriDisplay);
  check(shioriGroup_, v.shioriColor);
  check(blockGroup_, v.blockColor);
  hankakuOhtenChk_->setChecked(v.hankakuOhten);
  minusOhtenChk_->setChecked(v.minusOhten);
  kaigyouMarkChk_->setChecked(v.kaigyouMark);
  (v.kaigyouArrow ? kaiMark1RdBtn_ : kaiMark2RdBtn_)->setChecked(true);
  (v.kaigyouGray ? kaiGrayRdBtn_ : kaiBlackRdBtn_)->setChecked(true);
  // A value without a button leaves the whole group unchecked, and Read then keeps that value.
  check(quotationGroup_, v.quotationType);
  fastDisplayPageChk_->setChecked(v.fastDisplayPage);
  posUpdateQueryChk_->setChecked(v.posUpdateQuery);
  check(xcGroup_, v.xcAssign);
  functionKeyChk_->setChecked(v.functionKey);
  hangingChk_->setChecked(v.hangingPunctuation);
  ShowPreviews();
}

// Collects the choices that have no handler of their own. It runs only after the dialog was
// accepted, so until then working_ can hold old values for these fields.
void TOptionDLG::Read() {
  OptionValues& v = working_;
  // The bars, the colour groups and the two check boxes with previews keep working_ up to date.
  v.upKeyType = bsTypeRdBtn_->isChecked();
  v.downKeyType = downFreeRdBtn_->isChecked();
  v.endKeyType = endRelativeRdBtn_->isChecked();
  v.freeCursorFill = freeHankakuRdBtn_->isChecked();
  v.hankakuOhten = hankakuOhtenChk_->isChecked();
  v.minusOhten = minusOhtenChk_->isChecked();
  v.kaigyouMark = kaigyouMarkChk_->isChecked();
  v.kaigyouArrow = kaiMark1RdBtn_->isChecked();
  v.kaigyouGray = kaiGrayRdBtn_->isChecked();
  // checkedId is -1 when no button is checked. Storing that in an unsigned byte would give 255, so
  // the loaded value is kept instead.
  if (const int id = quotationGroup_->checkedId(); id >= 0) v.quotationType = static_cast<std::uint8_t>(id);
  if (const int id = xcGroup_->checkedId(); id >= 0) v.xcAssign = static_cast<std::uint8_t>(id);
  v.fastDisplayPage = fastDisplayPageChk_->isChecked();
  v.posUpdateQuery = posUpdateQueryChk_->isChecked();
  v.functionKey = functionKeyChk_->isChecked();
  v.hangingPunctuation = hangingChk_->isChecked();
}

// Writes the grid into the four bars and their labels. Both setRange and setValue can send
// valueChanged; with a bar at 40 and a new maximum of 30, setRange alone moves it to 30. With
// scrollSync_ false the handlers ignore such signals and cannot change grid_ halfway through the
// update.
void TOptionDLG::SyncBars() {
  scrollSync_ = false;
  const auto set = [](QScrollBar* bar, const GridBar& b, int position) {
    // The range comes first, because setValue cuts its argument to the range in force: moving to
    // 50 while the old maximum is 40 would stop at 40.
    bar->setRange(b.minimum, b.maximum);
    bar->setValue(position);
  };
  set(vScrlBar_, grid_.cells, grid_.cells.value);
  set(vSpcScrlBar_, grid_.cellSpacing, grid_.cellSpacing.value);
  set(hScrlBar_, grid_.lines, ReversedPosition(grid_.lines));
  set(hSpcScrlBar_, grid_.lineSpacing, ReversedPosition(grid_.lineSpacing));
  // The labels take their numbers from the grid and not from the bars, whose positions are
  // reversed for lines and line spacing.
  ketaSuuLbl_->setNum(grid_.cells.value);
  vMaxLbl_->setNum(grid_.cells.maximum);
  vSpaceLbl_->setNum(grid_.cellSpacing.value);
  vSpcMaxLbl_->setNum(grid_.cellSpacing.maximum);
  gyouSuuLbl_->setNum(grid_.lines.value);
  hMaxLbl_->setNum(grid_.lines.maximum);
  hSpaceLbl_->setNum(grid_.lineSpacing.value);
  hSpcMaxLbl_->setNum(grid_.lineSpacing.maximum);
  // Input counts again only after the last bar is set; a return added above this point would leave
  // the bars without effect.
  scrollSync_ = true;
}

// Redraws the samples, the font name and the colour box from working_ without changing it. The
// clamps on colour indices serve the drawing only, so an index outside the palette is shown as the
// nearest colour while working_ keeps the number.
void TOptionDLG::ShowPreviews() {
  const OptionValues& v = working_;
  const QColor background = PaletteColor(std::clamp(v.bkColor, 0, kPaletteSize - 1));
  SetBackground(keiPnl_, background);
  SetBackground(shioriBlockPnl_, background);
  for (QLabel* l : keiLbls_) {
    SetTextColor(l, PaletteColor(std::clamp(v.keiColor, 0, kPaletteSize - 1)));
    l->setVisible(v.keiDisplay);
  }
  const QColor body = ToQColor(v.bodyFont.color);
  QFont bodyFont = BodyQFont(v.bodyFont);
  // Only the sample is limited: a font of 40 pixels is drawn at 28, one of 20 stays at 20, and the
  // size in the label below is still the real one.
  bodyFont.setPixelSize(std::min(bodyFont.pixelSize(), 28));  // the name and style, at a size the panel holds
  for (QLabel* l : {honLbl_, bunLbl_}) {
    SetTextColor(l, body);
    l->setFont(bodyFont);
  }
  SetTextColor(shioriLbl_, body);
  for (QLabel* l : blockLetterLbls_) SetTextColor(l, body);
  SetTextColor(shioriMarkLbl_, PaletteColor(std::clamp(v.shioriColor, 0, kPaletteSize - 1)));
  shioriMarkLbl_->setVisible(v.shioriDisplay);
  shioriLbl_->setVisible(v.shioriDisplay);
  for (QLabel* l : {blockBeginLbl_, blockEndLbl_})
    SetTextColor(l, PaletteColor(std::clamp(v.blockColor, 0, kPaletteSize - 1)));

  fontNameLbl_->setText(QString::fromStdString(v.bodyFont.name) + QStringLiteral(" ") +
                        QString::number(v.bodyFont.size));
  int colour = bodyColorCbBox_->findData(QVariant::fromValue(v.bodyFont.color));
  // A body colour that is not in the list gets an item of its own at the end, so the box can show
  // it and the user can return to it. The next call finds that item by its value, so the colour is
  // not added twice.
  if (colour < 0) {
    bodyColorCbBox_->addItem(Swatch(body), QString(), QVariant::fromValue(v.bodyFont.color));
    colour = bodyColorCbBox_->count() - 1;
  }
  bodyColorCbBox_->setCurrentIndex(colour);
}

// Like the other three bar handlers, it changes grid_ and then lets SyncBars refresh all four
// bars. The bar being moved is set as well, so it ends at the value the grid holds, even if that
// differs from the position asked for.
void TOptionDLG::VScrlBarChange(int position) {
  if (!scrollSync_) return;
  SetCells(grid_, position, Context());
  SyncBars();
}

void TOptionDLG::VSpcScrlBarChange(int position) {
  if (!scrollSync_) return;
  SetCellSpacing(grid_, position, Context());
  SyncBars();
}

void TOptionDLG::HScrlBarChange(int position) {
  if (!scrollSync_) return;
  // The position is turned back into a line count with the range the bar has now, before SetLines
  // can change that range.
  SetLines(grid_, ValueOfReversedPosition(grid_.lines, position), Context());
  SyncBars();
}

void TOptionDLG::HSpcScrlBarChange(int position) {
  if (!scrollSync_) return;
  SetLineSpacing(grid_, ValueOfReversedPosition(grid_.lineSpacing, position), Context());
  SyncBars();
}

// Offers the font dialog until a font is accepted or the user cancels. The choice is built and
// checked in locals, and working_, fontCell_ and the grid limits change only after CheckChosenFont
// has let it pass.
void TOptionDLG::FontBtnClick() {
  FontSpec spec = working_.bodyFont;
  // The dialog works under the name FixedSys on both systems; the name used on the old system is
  // put back once a choice is made.
  if (spec.name == "System") spec.name = "FixedSys";
  QFont offered = DialogFont(spec);
  for (;;) {
    const std::optional<QFont> chosen = chooseFont_(offered, this);
    // Cancelling after a refused font also ends here, so neither the refused font nor any part of
    // it remains.
    if (!chosen) {
      // The working font stays as it was before the button was pressed.
      cancelBtn_->setFocus();
      return;
    }
    FontSpec candidate;
    const QString family = chosen->family();
    // The family the current logical name stands for keeps that name ("FixedSys" stays "FixedSys").
    candidate.name = family == FamiliesFor(spec.name).front() ? spec.name : family.toStdString();
    if (ed_.system().IsOldWindows() && candidate.name == "FixedSys") candidate.name = "System";
    // The platform dialog returns no colour, so the working colour is carried over; a fresh
    // FontSpec would otherwise lose it.
    candidate.color = spec.color;
    // pointSize() is -1 for a font whose size was set in pixels, and the current size is used
    // then. The result is kept within 1 to kMaxFontSize, so 600 becomes 512 and the cast to 16
    // bits loses nothing.
    candidate.size = static_cast<std::int16_t>(
        std::clamp<int>(chosen->pointSize() > 0 ? chosen->pointSize() : spec.size, 1, kMaxFontSize));
    // One bit per attribute, within the mask SanitizeSettings keeps: bold with underline gives 1 +
    // 4 = 5.
    candidate.style = static_cast<std::uint8_t>((chosen->bold() ? 1 : 0) | (chosen->italic() ? 2 : 0) |
                                                (chosen->underline() ? 4 : 0) | (chosen->strikeOut() ? 8 : 0));
    // The candidate is measured through BodyQFont, as Run does for the current font, and not
    // through the dialog's own QFont. The cell sizes compared with the grid are thus obtained in
    // the same way.
    const QFont measured = BodyQFont(candidate);
    const FontMetrics cell{MeasureFontWidth(measured), MeasureFontHeight(measured)};
    const FontRefusal refusal = CheckChosenFont(candidate.name, cell, grid_, screen_);
    if (refusal != FontRefusal::None) {
      AppMessageBox(ed_, BoxOwner::MainWindow, FontRefusalText(refusal, candidate.name), BoxStyle::Warning);
      offered = *chosen;  // the dialog opens again on the refused font
      continue;
    }
    working_.bodyFont = candidate;
    // The new cell size must be stored before RecomputeMaxima, which receives it through
    // Context(); otherwise the maxima would still be those of the previous font. SyncBars follows
    // to show them.
    fontCell_ = cell;
    RecomputeMaxima(grid_, Context());
    SyncBars();
    ShowPreviews();
    // After an accepted font the focus moves to the button that applies the settings, while a
    // cancelled choice sends it to the cancel button.
    allOKBtn_->setFocus();
    return;
  }
}

bool RunOptionsDialog(Editor& ed, QWidget& main, OptionValues& working) {
  TOptionDLG& dialog = DialogOf<TOptionDLG>(main, ed, &main);
  const QScreen* s = main.screen();
  // Without a screen the largest 16-bit size stands in, so the grid is not limited by a size of
  // zero.
  const QSize full = s ? s->geometry().size() : QSize(32767, 32767);
  // Clamping comes before the narrowing: 40000 becomes 32767, where a bare cast to 16 bits would
  // give -25536.
  const auto to16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, 0, 32767)); };
  return dialog.Run(working, ScreenSize{to16(full.width()), to16(full.height())});
}

}  // namespace rxm
