#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QProcess>
#include <QSpinBox>
#include <QtTest>

#include <string>

#include "FileScratch.h"
#include "MainWindowFixture.h"
#include "platform/QtPrintJob.h"
#include "print/PrintDocument.h"
#include "print/forms/PrintForms.h"
#include "print/forms/PrinterChoice.h"
#include "print/forms/Printing.h"
#include "print/forms/Spprndlg.h"
#include "render/PagePainter.h"

using namespace rxm;
using rxm::test::Child;
using rxm::test::OnModal;

class TestPrintDialogs : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // A window on a text of three pages, its printing window the real one.
  void Build() {
    NewEditor();
    std::string text;
    // Two bytes per character, 1000 characters. At 400 to a page that fills two pages and half of
    // a third, hence the page 3 expected below.
    for (int i = 0; i < 1000; ++i) text += "\x82\xA0";
    test::SetText(*ed_, text);
    QVERIFY(NewWindow());
    // Only possible after NewWindow, since the print forms belong to main_; each new window needs
    // the link set again.
    shell_->printForms = &main_->Print();
    // A scalable face: the Mincho question is not what these tests look at.
    ed_->settings.bodyFont.name = "ＭＳ 明朝";
    RepaintPage(*ed_, true);
  }

  // A PDF printer writing into the test's folder.
  void ToFile(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
  }

  // Prints to path and presses the abort button while the first page prints.
  void Abort(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    ToFile(printer, path);
    QtPrintJob job(printer);
    bool pageIgnored = false;
    // While the first page prints: a key to the main window is kept from it, the abort button is pressed.
    QTimer::singleShot(0, this, [&] {
      TPrintingDLG& printing = main_->Print().Printing();
      QVERIFY(printing.isVisible());
      QCOMPARE(printing.windowTitle(), QString::fromStdString(ed_->document.name));
      const std::int32_t last = ed_->state.lastPos;
      QTest::keyClick(main_->Page(), Qt::Key_A);
      pageIgnored = ed_->state.lastPos == last;
      QTest::mouseClick(printing.PrintAbortBtn(), Qt::LeftButton);
    });
    PrintDocument(*ed_, job);
    QVERIFY(pageIgnored);
    QVERIFY(!job.Completed());
    QCOMPARE(shell_->Texts().back(), std::string(kPrintAbortedText));
    QCOMPARE(ed_->page.currentPage, 1);
    QVERIFY(!ed_->process.messageBoxOpen);
    QVERIFY(!ed_->print.printingActive);
    QVERIFY(!main_->Print().Printing().isVisible());
    // Commands work again.
    main_->Run(Command::TextEnd);
    QCOMPARE(ed_->page.currentPage, 3);
  }

  // One folder serves all tests and is deleted with this object, so each test picks its own file
  // name.
  QTemporaryDir out_;

 private Q_SLOTS:
  // Qt Test calls this after each test, also after a failed check has returned early. It also runs
  // where no window is open, as after the printer choice test.
  void cleanup() { CloseWindow(); }

  void SpecialSettingsOpenAsTold() {
    struct Case {
      SpecialPrintOptions opened;
      bool accept;
    };
    for (const Case c : {Case{{true, true, true, true}, true}, Case{{true, false, true, true}, false}}) {
      Build();
      SpecialPrintOptions options = c.opened;
      // Set up before RunSpecialPrnSet, because that call returns only once the dialog is closed
      // by the last click in here.
      OnModal([&](QDialog* d) {
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("印刷 - 追加設定"));
        QVERIFY(Child<QRadioButton>(d, "TateOkiRdBtn")->isChecked());
        QCOMPARE(Child<QCheckBox>(d, "NonKeisenChk")->isChecked(), c.opened.nonKeisen);
        QCOMPARE(Child<QCheckBox>(d, "NonKeisenChk")->text(), QStringLiteral(" 罫線を省く（より高速に印刷される）"));
        QVERIFY(Child<QCheckBox>(d, "BlackColorChk")->isChecked());
        QVERIFY(Child<QCheckBox>(d, "PageNumChk")->isChecked());
        QCOMPARE(d->focusWidget(), Child<QPushButton>(d, "OkBtn"));
        Child<QRadioButton>(d, "YokoOkiRdBtn")->click();
        Child<QCheckBox>(d, "PageNumChk")->click();
        // The name is spelled as the form has it; the lookup depends on that spelling.
        Child<QPushButton>(d, c.accept ? "OkBtn" : "CanselBtn")->click();
      });
      const bool ok = main_->Print().RunSpecialPrnSet(options);
      QCOMPARE(ok, c.accept);
      // Both options start true and both are clicked off in the dialog. OK hands back false for
      // each, Cancel leaves the caller's true untouched.
      QCOMPARE(options.portrait, !c.accept);
      QCOMPARE(options.pageNumbers, !c.accept);
      QCOMPARE(options.nonKeisen, c.opened.nonKeisen);
      CloseWindow();
    }
  }

  void ThePrinterChoiceOffersAPdfFile() {
    QPrinter printer(QPrinter::HighResolution);
    // Starts as native, so the PDF format found at the end can only come from the dialog.
    printer.setOutputFormat(QPrinter::NativeFormat);
    TPrinterChoiceDLG choice(printer, nullptr);
    QListWidget* list = choice.PrinterLstBox();
    // Also guards the index count() - 1 used next. With no printer installed the PDF entry may
    // stand alone.
    QVERIFY(list->count() >= 1);
    QCOMPARE(list->item(list->count() - 1)->text(), QStringLiteral("PDF ファイルに出力"));
    list->setCurrentRow(list->count() - 1);
    QVERIFY(choice.FileEdt()->isEnabled());
    const QString path = out_.filePath(QStringLiteral("chosen.pdf"));
    choice.FileEdt()->setText(path);
    // Called directly without exec(), so no event loop is needed and result() can be read at once.
    choice.accept();
    QCOMPARE(choice.result(), int(QDialog::Accepted));
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), path);
  }

  void PrintsToAFileAndShowsTheLastPage() {
    Build();
    const QString path = out_.filePath(QStringLiteral("whole.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToFile(printer, path);
    QtPrintJob job(printer);
    PrintDocument(*ed_, job);
    QVERIFY(job.Completed());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");
    QCOMPARE(ed_->page.currentPage, 3);
    QVERIFY(!ed_->process.messageBoxOpen);
    TPrintingDLG& printing = main_->Print().Printing();
    QVERIFY(!printing.isVisible());
    // The label keeps its last number after the window is hidden, padded to four digits.
    QCOMPARE(printing.PrintPageLbl()->text(), QStringLiteral("0003"));
  }

  // The abort leaves no partial file: a new one is not made, an old one stays as it was.
  void TheAbortButtonStopsAndLeavesNoPartialFile() {
    for (const bool old : {false, true}) {
      Build();
      const QString path = out_.filePath(QStringLiteral("aborted.pdf"));
      QFile file(path);
      if (old) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 the old manuscript\n");
        file.close();
      }
      Abort(path);
      if (old) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 the old manuscript\n"));
        file.close();
        QVERIFY(file.remove());
      }
      QVERIFY(!QFile::exists(path));
      QVERIFY(QDir(out_.path()).entryList({QStringLiteral(".rxm~*")}, QDir::Files | QDir::Hidden).isEmpty());
      CloseWindow();
    }
  }

  // Through the real print dialog to a PDF file: pages 2 to 3, two copies, collated or not, in one file.
  void CopiesToAFileStayInOneFile() {
    struct Case {
      bool collate;
      QStringList pages;  // the page number on each sheet, in order
    };
    for (const Case& c : {Case{true, {"2", "3", "2", "3"}}, Case{false, {"2", "2", "3", "3"}}}) {
      Build();
      const QString path = out_.filePath(QStringLiteral("copies.pdf"));
      QFile::remove(path);
      QPrinter& printer = main_->Printer();
      ToFile(printer, path);
      shell_->onPrintDialog = [&](PrintRange& range) {
        OnModal([&](QDialog* d) {
          QVERIFY(d);
          // It opens on the printer chosen: the PDF file.
          auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
          QVERIFY(printers);
          QCOMPARE(printers->currentIndex(), printers->count() - 1);
          QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("filename"))->text(), path);
          Child<QRadioButton>(d, "printRange")->setChecked(true);
          Child<QSpinBox>(d, "from")->setValue(2);
          Child<QSpinBox>(d, "to")->setValue(3);
          Child<QSpinBox>(d, "copies")->setValue(2);
          Child<QCheckBox>(d, "collate")->setChecked(c.collate);
          d->accept();
        });
        return main_->Print().RunPrintDialog(range);
      };
      QtPrintJob job(printer);
      PrintDocument(*ed_, job);
      QVERIFY(job.Completed());
      QVERIFY(shell_->boxes.empty());
      QStringList pages;
      for (int n = 1; n <= 5; ++n) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                 QString::number(n), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        if (text.exitCode() != 0) break;
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
        pages << (sheet.contains(QStringLiteral("３")) ? "3" : sheet.contains(QStringLiteral("２")) ? "2" : "?");
      }
      QCOMPARE(pages, c.pages);
      CloseWindow();
    }
  }

  // A disk that fills while the file is written: the old file stays whole, no temporary is left, and the
  // writer is told.
  void AFailedWriteKeepsTheOldFile() {
    Build();
    const QString folder = out_.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/old.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("%PDF-1.4 the old manuscript\n");
    old.close();
    QPrinter printer(QPrinter::HighResolution);
    ToFile(printer, path);
    QtPrintJob job(printer);
    {
      const test::FileSizeLimit full(2048);  // writes beyond 2 KB fail as on a full disk
      PrintDocument(*ed_, job);
    }
    QVERIFY(!job.Completed());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("%PDF-1.4 the old manuscript\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
    QCOMPARE(shell_->Texts().back(), std::string(kPrintWriteFileFailedText));
    QVERIFY(!ed_->process.messageBoxOpen);
  }

  // On a queue whose printer description has an imageable area (named by RXM_TEST_QUEUE; a whole-program
  // check runs this with a scheduler of its own): a printer set up for it has that paper, and the page
  // set-up shows its margins as they are written, not rounded to whole points.
  void ThePageSetUpShowsTheQueuesMargins() {
    const QString queue = qEnvironmentVariable("RXM_TEST_QUEUE");
    if (queue.isEmpty()) QSKIP("no queue named by RXM_TEST_QUEUE");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    QCOMPARE(printer.printerName(), queue);
    UseQueuePaper(printer);
    QCOMPARE(printer.pageLayout().pageSize().key(), QStringLiteral("Example"));
    const QMarginsF points = printer.pageLayout().margins(QPageLayout::Point);
    QVERIFY2(qAbs(points.left() - 3) < 0.01 && qAbs(points.top() - 3) < 0.01 && qAbs(points.right() - 4.2) < 0.01 &&
                 qAbs(points.bottom() - 4.2) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(points.left()).arg(points.top()).arg(points.right()).arg(points.bottom())));
    // As it opens, and again after the paper is chosen anew.
    for (const bool choosePaper : {false, true}) {
      OnModal([&](QDialog* d) {
        QVERIFY(d);
        if (choosePaper) {
          auto* paper = Child<QComboBox>(d, "pageSizeCombo");
          paper->setCurrentIndex(-1);
          paper->setCurrentIndex(paper->findText(QStringLiteral("Example")));
        }
        // In millimetres, two decimals: 3 pt and 4.2 pt.
        QCOMPARE(Child<QComboBox>(d, "unitCombo")->currentData().value<QPageLayout::Unit>(), QPageLayout::Millimeter);
        const auto shown = [&](const char* name, double points) {
          const double value = Child<QDoubleSpinBox>(d, name)->value();
          QVERIFY2(qAbs(value - points * 25.4 / 72) < 0.006, qPrintable(QString::fromLatin1(name) + QString::number(value)));
        };
        shown("leftMargin", 3);
        shown("topMargin", 3);
        shown("rightMargin", 4.2);
        shown("bottomMargin", 4.2);
      });
      QVERIFY(!RunPageSetup(printer, nullptr));
    }
  }
};

// The .moc include must follow, because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPrintDialogs)
#include "test_print_dialogs.moc"
