// TOptionDLG: the five-tab options dialog, working on copies of the settings until "すべて設定".
#pragma once

#include <QDialog>
#include <QFont>

#include <array>
#include <functional>
#include <optional>

#include "core/Editor.h"
#include "settings/OptionValues.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace rxm {

class TOptionDLG : public QDialog {
  Q_OBJECT
 public:
  // Chooses a font starting at initial; nullopt when the writer cancels.
  using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;

  TOptionDLG(Editor& ed, QWidget* parent);

  // Opens on working with the limits of screen (the one showing the main window) on the tab last shown;
  // true when closed by "すべて設定", working then holding the controls' values.
  bool Run(OptionValues& working, ScreenSize screen);

  // The platform's font dialog unless a test puts another in.
  void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The five tabs' pages with their controls and handlers.
  QWidget* BuildGridTab();
  QWidget* BuildRuleTab();
  QWidget* BuildCursorTab();
  QWidget* BuildShioriTab();
  QWidget* BuildOtherTab();
  // A group box of 20 colour buttons named prefix1..prefix20, two columns of ten.
  QButtonGroup* ColourGroup(QWidget* box, const char* prefix);

  // Every control from working_ (the opening); the controls without handlers back into working_ (OK).
  void Load();
  void Read();
  // The bars and their labels from grid_, with ScrollSync cleared meanwhile.
  void SyncBars();
  // The preview panels, the font name and the body colour from working_.
  void ShowPreviews();
  // The limits' screen and the working font's cell.
  GridContext Context() const;

  // The bars' change handlers (each does nothing while ScrollSync is clear) and the font button.
  void VScrlBarChange(int position);
  void VSpcScrlBarChange(int position);
  void HScrlBarChange(int position);
  void HSpcScrlBarChange(int position);
  void FontBtnClick();

  Editor& ed_;
  OptionValues working_;  // the controls' values while the dialog is open
  OptionGrid& grid_ = working_.grid;
  ScreenSize screen_;        // the limits' screen
  FontMetrics fontCell_;     // the working font's cell
  bool scrollSync_ = false;  // ScrollSync: the bars' handlers act only while set
  FontChooser chooseFont_;

  QTabWidget* optionTbNt_;
  QScrollBar* vScrlBar_;
  QScrollBar* hScrlBar_;
  QScrollBar* vSpcScrlBar_;
  QScrollBar* hSpcScrlBar_;
  QLabel* ketaSuuLbl_;
  QLabel* gyouSuuLbl_;
  QLabel* vSpaceLbl_;
  QLabel* hSpaceLbl_;
  QLabel* vMaxLbl_;
  QLabel* hMaxLbl_;
  QLabel* vSpcMaxLbl_;
  QLabel* hSpcMaxLbl_;

  QCheckBox* keiChkBox_;
  QButtonGroup* keiGroup_;
  QButtonGroup* bkGroup_;
  QWidget* keiPnl_;
  std::array<QLabel*, 4> keiLbls_;
  QLabel* honLbl_;
  QLabel* bunLbl_;

  QRadioButton* bsTypeRdBtn_;
  QRadioButton* nonBsTypeRdBtn_;
  QRadioButton* downFreeRdBtn_;
  QRadioButton* nonDownFreeRdBtn_;
  QRadioButton* endRelativeRdBtn_;
  QRadioButton* endAbsoluteRdBtn_;
  QRadioButton* freeHankakuRdBtn_;
  QRadioButton* freeZenkakuRdBtn_;

  QCheckBox* shioriDisplayChkBox_;
  QButtonGroup* shioriGroup_;
  QButtonGroup* blockGroup_;
  QWidget* shioriBlockPnl_;
  QLabel* blockBeginLbl_;
  QLabel* blockEndLbl_;
  std::array<QLabel*, 4> blockLetterLbls_;
  QLabel* shioriMarkLbl_;
  QLabel* shioriLbl_;

  QCheckBox* hankakuOhtenChk_;
  QCheckBox* minusOhtenChk_;
  QCheckBox* kaigyouMarkChk_;
  QRadioButton* kaiMark1RdBtn_;
  QRadioButton* kaiMark2RdBtn_;
  QRadioButton* kaiBlackRdBtn_;
  QRadioButton* kaiGrayRdBtn_;
  QRadioButton* msTypeRdBtn_;
  QRadioButton* jsTypeRdBtn_;
  QRadioButton* noneTypeRdBtn_;
  QButtonGroup* quotationGroup_;
  QCheckBox* fastDisplayPageChk_;
  QCheckBox* posUpdateQueryChk_;
  QRadioButton* cursorRdBtn_;
  QRadioButton* cutCopyRdBtn_;
  QButtonGroup* xcGroup_;
  QCheckBox* functionKeyChk_;
  QCheckBox* hangingChk_;  // 句読点のぶら下げ, kept in rxmwin.conf

  QPushButton* fontBtn_;
  QLabel* fontNameLbl_;
  QComboBox* bodyColorCbBox_;
  QPushButton* allOKBtn_;
  QPushButton* cancelBtn_;
};

// ApplyOptions' dialog over main, made once and kept so that it reopens on the tab last shown.
bool RunOptionsDialog(Editor& ed, QWidget& main, OptionValues& working);

}  // namespace rxm
