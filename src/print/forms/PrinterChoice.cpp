/*
 * Chooses where the print command prints, in two modal steps that work on one shared QPrinter. The
 * first lists the queues, followed by an entry for PDF output, and writes to the printer only when
 * OK is accepted. The second opens Qt's page set-up on that same printer, so it has to come after
 * the first. Cancelling the second step reports false, but the printer chosen in the first stays
 * set.
 */
#include "print/forms/PrinterChoice.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/CupsQueue.h"
#include "platform/QtPrintJob.h"

namespace rxm {
namespace {

constexpr int kPdfRole = Qt::UserRole + 1;  // marks the PDF file entry

// Qt's page set-up knows no printer: whenever a paper is chosen (also as it opens) it sets the margins to 0.
// They are set again to the queue's own for that paper, as its printer description gives them.
void ShowQueueMargins(QPageSetupDialog& dialog, const QPrinter& printer) {
  // PDF output has no queue to take margins from, so the dialog stays as Qt filled it.
  if (printer.outputFormat() != QPrinter::NativeFormat) return;
  // These are Qt's own widgets, reached by object name; if one isn't found, the margins are left
  // alone altogether rather than partly set.
  auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
  auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  auto* lying = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
  QDoubleSpinBox* margins[4] = {};
  const char* names[4] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
  for (int i = 0; i < 4; ++i) margins[i] = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(names[i]));
  if (!paper || !unit || !lying || !margins[0] || !margins[1] || !margins[2] || !margins[3]) return;
  const QString queue = printer.printerName();
  // Captures by copy, because the slot still runs after this function has returned.
  const auto show = [=] {
    const QPageSize size = paper->currentData().value<QPageSize>();
    const std::optional<QueueSheet> sheet = QueueSheetOf(queue, size.key());
    if (!sheet) return;
    const QPageLayout layout(size, lying->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QueueMargins(sheet->paper, lying->isChecked()), QPageLayout::Point);
    // The layout holds the margins in points and converts them to the unit on show: 18 points
    // become 6.35 in millimetres.
    const QMarginsF m = layout.margins(unit->currentData().value<QPageLayout::Unit>());
    margins[0]->setValue(m.left());
    margins[1]->setValue(m.top());
    margins[2]->setValue(m.right());
    margins[3]->setValue(m.bottom());
  };
  // The dialog has already chosen its paper by now, so the first pass is made by hand; the slots
  // connected below handle later changes of paper or orientation.
  show();
  QObject::connect(paper, &QComboBox::currentIndexChanged, &dialog, show);
  QObject::connect(lying, &QRadioButton::toggled, &dialog, show);
}

}  // namespace

TPrinterChoiceDLG::TPrinterChoiceDLG(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer), printerLstBox_(new QListWidget(this)), fileEdt_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("PrinterChoiceDLG"));
  setWindowTitle(QStringLiteral("プリンタの設定"));
  printerLstBox_->setObjectName(QStringLiteral("PrinterLstBox"));
  fileEdt_->setObjectName(QStringLiteral("FileEdt"));
  const bool toPdf = printer.outputFormat() == QPrinter::PdfFormat;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    auto* item = new QListWidgetItem(info.description().isEmpty() ? info.printerName() : info.description());
    // The text shown may be the description, so the name that accept() needs to select the queue
    // is kept in the item.
    item->setData(Qt::UserRole, info.printerName());
    printerLstBox_->addItem(item);
    if (!toPdf && info.printerName() == printer.printerName()) printerLstBox_->setCurrentItem(item);
  }
  auto* pdf = new QListWidgetItem(QStringLiteral("PDF ファイルに出力"));
  pdf->setData(kPdfRole, true);
  printerLstBox_->addItem(pdf);
  // Also covers a queue that is no longer listed, so the dialog opens with an entry selected.
  if (toPdf || !printerLstBox_->currentItem()) printerLstBox_->setCurrentItem(pdf);
  fileEdt_->setText(printer.outputFileName().isEmpty() ? QDir::home().filePath(QStringLiteral("原稿.pdf"))
                                                       : printer.outputFileName());

  auto* browseBtn = new QPushButton(QStringLiteral("参照..."), this);
  auto* okBtn = new QPushButton(QStringLiteral("OK"), this);
  okBtn->setDefault(true);
  auto* cancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("出力ファイル:"), this));
  file->addWidget(fileEdt_, 1);
  file->addWidget(browseBtn);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okBtn);
  buttons->addWidget(cancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("プリンタ:"), this));
  layout->addWidget(printerLstBox_);
  layout->addLayout(file);
  layout->addLayout(buttons);

  const auto fileShown = [this] { fileEdt_->setEnabled(PdfChosen()); };
  connect(printerLstBox_, &QListWidget::currentItemChanged, this, fileShown);
  // The selection was made before the connection, so the field's first state has to be set here.
  fileShown();
  connect(browseBtn, &QPushButton::clicked, this, &TPrinterChoiceDLG::Browse);
  connect(okBtn, &QPushButton::clicked, this, &TPrinterChoiceDLG::accept);
  connect(cancelBtn, &QPushButton::clicked, this, &TPrinterChoiceDLG::reject);
}

bool TPrinterChoiceDLG::PdfChosen() const {
  // Queue entries carry no value under kPdfRole, and an unset value reads as false.
  const QListWidgetItem* item = printerLstBox_->currentItem();
  return item && item->data(kPdfRole).toBool();
}

void TPrinterChoiceDLG::Browse() {
  const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("出力ファイル"), fileEdt_->text(),
                                                    QStringLiteral("PDF (*.pdf)"));
  // The name is empty when the file dialog is cancelled; the one already entered is kept.
  if (!name.isEmpty()) fileEdt_->setText(name);
}

void TPrinterChoiceDLG::accept() {
  if (PdfChosen()) {
    // Returning without QDialog::accept() keeps the dialog open and the printer unchanged until a
    // file is named.
    if (fileEdt_->text().trimmed().isEmpty()) return;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(fileEdt_->text().trimmed());
  } else if (const QListWidgetItem* item = printerLstBox_->currentItem()) {
    // A file name left from PDF output would send the queue's pages to a file.
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(item->data(Qt::UserRole).toString());
    UseQueuePaper(printer_);
  }
  QDialog::accept();
}

bool RunPageSetup(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog paper(&printer, parent);
  // Must follow the dialog's construction, which creates the widgets searched for, and precede
  // exec(), which blocks until it closes.
  ShowQueueMargins(paper, printer);
  return paper.exec() == QDialog::Accepted;
}

bool RunPrinterSetup(QPrinter& printer, QWidget* parent) {
  TPrinterChoiceDLG choice(printer, parent);
  if (choice.exec() != QDialog::Accepted) return false;
  return RunPageSetup(printer, parent);
}

}  // namespace rxm
