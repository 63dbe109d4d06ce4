/*
 * Builds and runs the form that the bookmark dialogs derive from. Run places the window, fills the
 * list and blocks in exec until reject closes it; meanwhile the derived class's handlers act on
 * the selected row and call InvertCaretBox. That call hooks this dialog into the page widget as an
 * event filter, so the inversion is redone whenever the page paints. caretBoxInverted_ records
 * whether the hook is in place, and reject undoes it before the final repaint.
 */
#include "editor/forms/ShioriDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "core/Cp932.h"
#include "editor/Bookmarks.h"
#include "platform/Fonts.h"
#include "platform/QtSurface.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kGothic[] = "ＭＳ ゴシック";
constexpr int kItemHeight = 24;

QFont GothicFont(int pixels, bool bold) {
  QFont f;
  f.setFamilies(FamiliesFor(kGothic));
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace

TShioriDLG::TShioriDLG(Editor& ed, QWidget* main, PageAccess& page, const char* labelName, const char* labelText,
                       const char* listName, const char* actionName, const char* actionText)
    : QDialog(main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ed_(ed),
      main_(main),
      page_(page),
      label_(new QLabel(QString::fromUtf8(labelText), this)),
      list_(new QListWidget(this)),
      actionBtn_(new QPushButton(QString::fromUtf8(actionText), this)),
      closeBtn_(new QPushButton(QStringLiteral("終了(&X)"), this)) {
  setFixedSize(312, 213);
  label_->setObjectName(QString::fromLatin1(labelName));
  label_->setFont(GothicFont(15, true));
  label_->move(8, 10);
  label_->adjustSize();
  list_->setObjectName(QString::fromLatin1(listName));
  list_->setGeometry(8, 40, 297, 161);
  list_->setFont(GothicFont(16, false));
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  actionBtn_->setObjectName(QString::fromLatin1(actionName));
  actionBtn_->setGeometry(152, 8, 64, 22);
  // With auto-default off, focus does not turn this button into the dialog's default, so closeBtn_
  // keeps that role and the event filter has to turn Enter into a click here.
  actionBtn_->setAutoDefault(false);
  // Enter on the focused action button presses it, as a focused push button takes Enter; elsewhere 終了.
  actionBtn_->installEventFilter(this);
  closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
  closeBtn_->setGeometry(240, 8, 64, 22);
  closeBtn_->setDefault(true);
  connect(closeBtn_, &QPushButton::clicked, this, &TShioriDLG::reject);
}

void TShioriDLG::Run(bool& placed) {
  if (!placed) {
    const QRect m = main_->frameGeometry();
    const QScreen* screen = main_->screen();
    // If no screen is known, the width is taken as the main window's right edge plus this dialog's
    // own width.
    const int screenWidth = screen ? screen->geometry().width() : m.right() + width();
    const DialogPlace p = ShioriDialogPlace(m.left(), m.top(), m.width(), frameGeometry().width(), screenWidth);
    move(p.left, p.top);
    placed = true;
  }
  setWindowTitle(QString::fromUtf8(kCaption));
  FillBookmarkList();
  if (list_->count() > 0) list_->setCurrentRow(0);
  exec();
  ed_.desktop().FocusMainWindow();
}

void TShioriDLG::FillBookmarkList() {
  list_->clear();
  // The qualified name reaches the free function that yields the lines in CP932; unqualified, it
  // would find this method.
  for (const std::string& line : rxm::FillBookmarkList(ed_)) {
    auto* item = new QListWidgetItem(QString::fromStdString(Cp932ToUtf8(line)), list_);
    item->setSizeHint(QSize(0, kItemHeight));
  }
  // The focus returns to the button after each refill, so Enter acts on the selected entry again.
  actionBtn_->setFocus();
}

void TShioriDLG::InvertCaretBox() {
  QWidget& page = page_.Widget();
  // Repeated calls while the dialog is open find the filter already installed and just request
  // another paint. The inversion itself happens in eventFilter, when that paint event arrives.
  if (!caretBoxInverted_) page.installEventFilter(this);
  caretBoxInverted_ = true;
  page.update(ToQRect(RuledBox(ed_, ed_.state.caretLine, ed_.state.caretCell)));
}

void TShioriDLG::reject() {
  // The filter must be gone before RepaintPage, or the box would be drawn inverted once more.
  if (caretBoxInverted_) {
    page_.Widget().removeEventFilter(this);
    caretBoxInverted_ = false;
  }
  RepaintPage(ed_, true);
  QDialog::reject();
}

bool TShioriDLG::eventFilter(QObject* watched, QEvent* event) {
  if (watched == actionBtn_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        actionBtn_->click();
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }
  // Calling event() directly does not pass through the event filters, so this one is not entered
  // again. Returning true then keeps Qt from delivering the paint a second time, which would paint
  // over the inverted box.
  if (event->type() != QEvent::Paint || !caretBoxInverted_) return QDialog::eventFilter(watched, event);
  // The page paints itself first; the box is inverted over it, as it was over the window on the old system.
  watched->event(event);
  auto* page = static_cast<QWidget*>(watched);
  QPainter painter(page);
  QtSurface surface(painter, page->font(), nullptr, nullptr);
  rxm::InvertCaretBox(ed_, surface);
  return true;
}

}  // namespace rxm
