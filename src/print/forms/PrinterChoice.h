// The printer set-up's first step: which printer the print command prints on, a CUPS queue or a PDF file.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPrinter;

namespace rxm {

class TPrinterChoiceDLG : public QDialog {
  Q_OBJECT
 public:
  // Lists the printers with printer's own selected.
  TPrinterChoiceDLG(QPrinter& printer, QWidget* parent);

  // OK: printer set to the chosen queue, or to PDF output into the file named.
  void accept() override;

  QListWidget* PrinterLstBox() const { return printerLstBox_; }
  QLineEdit* FileEdt() const { return fileEdt_; }

 private:
  void Browse();
  bool PdfChosen() const;

  QPrinter& printer_;
  QListWidget* printerLstBox_;
  QLineEdit* fileEdt_;
};

// The page set-up of printer's paper and orientation, showing a queue's own unprintable margins; false when
// cancelled.
bool RunPageSetup(QPrinter& printer, QWidget* parent);

// ﾌﾟﾘﾝﾀ設定: the printer, then its paper and orientation; false when either step is cancelled.
bool RunPrinterSetup(QPrinter& printer, QWidget* parent);

}  // namespace rxm
