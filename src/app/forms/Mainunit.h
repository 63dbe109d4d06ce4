// TMain, the one main window: its client area is one manuscript page, with the menus and the page scroll bar.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/forms/MainPlacement.h"
#include "app/forms/MenuTable.h"
#include "app/forms/PageWidget.h"
#include "core/Desktop.h"
#include "core/Editor.h"
#include "app/KeyDispatch.h"
#include "platform/PageDisplay.h"
#include "platform/PageFonts.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QPrinter;
class QSessionManager;

namespace rxm {

class HelpViewer;
class TFunctionKeyDLG;
class TInformationDLG;
class TSpeedMenu;
class PrintForms;

// The desktop port is the main window: its caption, its tool windows, its geometry, its window commands.
class TMain : public QMainWindow, public Desktop {
  Q_OBJECT
 public:
  // Runs the window's creation step and attaches the page view and the desktop to the editor until the
  // window goes; commandLinePath is opened after the first paint.
  TMain(Editor& ed, std::optional<std::string> commandLinePath);
  ~TMain() override;

  PageWidget* Page() const { return page_; }
  // Set when the creation step met a condition that ends the program.
  bool Failed() const { return failed_; }
  // The printer the set-up dialog chose and printing prints on.
  QPrinter& Printer();
  // The print command's dialogs over this window.
  PrintForms& Print();
  HelpViewer* Help() const { return help_; }
  QMenu* PopupMenu() const { return popup_; }
  TSpeedMenu* SpeedMenu() const { return speed_; }
  TFunctionKeyDLG* FunctionKeys() const { return keys_; }
  // Made when it is first shown.
  TInformationDLG* InformationDialog();

  // Fonts, page geometry, then the window fitted to the page and centred. A vertical font that cannot be
  // made ends the program.
  void ApplyGeometry() override;
  // The same without the screen limits, after the options dialog kept the settings within them.
  void ApplyGeometryWithoutLimits() override;
  // The client area to the page's size; the outer size becomes the largest the window may take.
  void SizeMainWindow();
  // Centres the client area on the screen's available area.
  void CentreMainWindow();
  void FocusPage();

  // The rest of the desktop port.
  void SetCaption(std::string_view caption) override;
  void UpdateCellsInUse(std::int32_t cells) override;
  void PlaceToolWindows() override;
  void ShowOptionSetOk() override;
  void FocusMainWindow() override { FocusPage(); }
  void ShowToolWindows() override;
  void ShowGreeting() override;
  void RunWindowCommand(Command c) override { Run(c); }
  // PlaceSpeedMenu: the palette against the main window's right edge, in the window's colours.
  void PlaceSpeedMenu();
  // PlaceFunctionKeyStrip: the strip against the right edge, the bottoms lined up, above the screen's foot.
  void PlaceFunctionKeyStrip();
  // Both tool windows out of sight, before the farewell.
  void HideToolWindows();
  // "強制終了": ends the message loop without any question.
  void ForceEnd();
  // Opens the pop-up menu at a point of the client area.
  void OpenPopupMenu(const QPoint& clientPos);

  // The page's events, each guarded against an open message box.
  void KeyPressed(const QKeyEvent& event);
  // The input method's commit and the opening, change and end of its conversion, for the input command.
  void InputMethod(const QInputMethodEvent& event);
  void Clicked(const QPoint& clientPos);
  void DoubleClicked(bool shift, bool ctrl);
  void Scrolled(ScrollCode code, int pos);
  // The wheel: pages > 0 pages on towards the text's end, < 0 back, one page at a time.
  void Wheeled(int pages);
  void PageFocusIn();

  // The page's pixels, caret and input-method window, and what the forms over the page see of it.
  PageDisplay& Display() { return display_; }

  // A command of a menu, a short-cut key, a double click or the core (window commands), after the guard.
  virtual void Run(Command c);

 protected:
  // A key for the key dispatch.
  virtual void DispatchKey(const KeyEvent& event);

  void closeEvent(QCloseEvent* event) override;
  // A document or text file dropped on the window opens as its menu command would; anything else is refused.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyGeometry(bool computeLimits);
  // Whether a drag may be answered now, and with the drop action set that never takes the source away.
  bool TakeDrag(QDropEvent& event);
  void MenuCommand(Command c);
  void EnableItems();
  void RunFirstPaintTasks();
  void CommitData(QSessionManager& manager);
  void StartSecondCopy();
  void ShowHelp();
  void PrinterSetup();
  void VerticalPrint();

  Editor& ed_;
  PageWidget* page_;                                               // the client area
  QMenu* popup_ = nullptr;                                         // PopupMn
  std::vector<MenuItem> items_;                                    // every menu and pop-up item with a command
  PageFonts fonts_;                                                // the body font and its vertical form
  PageDisplay display_{ed_, *page_, *page_->ScrollBar(), fonts_};  // also the forms' PageAccess
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<PrintForms> printForms_;
  HelpViewer* help_ = nullptr;
  TInformationDLG* info_ = nullptr;  // made once, on first use, shown by 報 and the menu
  TSpeedMenu* speed_ = nullptr;      // the button palette, visible from its creation
  TFunctionKeyDLG* keys_ = nullptr;  // the function-key strip
  std::optional<std::string> commandLinePath_;
  MainPlacement placement_{*this, *page_, ed_};
  bool paletteRaised_ = false;  // the palette was raised above the window as it was first shown
  bool failed_ = false;
  bool forcedEnd_ = false;
};

}  // namespace rxm
