// TInformationDLG, the information dialog: the version, the editing capacity with the page count, and the
// installation's date-times, on three tabs.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTabWidget>

#include "core/Editor.h"

namespace rxm {

class TInformationDLG : public QDialog {
  Q_OBJECT
 public:
  TInformationDLG(Editor& ed, QWidget* owner);

  // Fills the labels with what the editor holds now, then shows the dialog modally until OK or Esc.
  void Run();
  // Fills the labels without showing the dialog.
  void Fill();

 private:
  Editor& ed_;
  QTabWidget* informationTbNt_;   // InformationTbNt
  QLabel* bufferSizeLbl_;         // BufferSizeLbl: TextCapacity
  QLabel* usingSizeLbl_;          // UsingSizeLbl: bytes in use
  QLabel* usingZenkakuLbl_;       // UsingZenkakuLbl: cells in use
  QLabel* totalPageLbl_;          // TotalPageLbl: the page count
  QLabel* installDateTimeLbl_;    // InstallDateTimeLbl: InstallFolderTime
  QLabel* rxmwinExeDateTimeLbl_;  // RXMWINEXE_DateTimeLbl: ProgramFileTime
};

}  // namespace rxm
