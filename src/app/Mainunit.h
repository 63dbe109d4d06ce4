// TMain, the one main window: its client area is one manuscript page.
#pragma once

#include <QMainWindow>
#include <QWidget>
#include <optional>
#include <string>

#include "editor/Editor.h"

class QSessionManager;

namespace rxm {

// The client area: the page and, along its bottom, the page scroll bar.
class PageWidget : public QWidget {
  Q_OBJECT
 public:
  PageWidget(Editor& ed, QWidget* parent);

 Q_SIGNALS:
  void firstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Editor& ed_;
};

class TMain : public QMainWindow {
  Q_OBJECT
 public:
  // Runs the window's creation step; commandLinePath is opened after the first paint.
  TMain(Editor& ed, std::optional<std::string> commandLinePath);

  PageWidget* Page() const { return page_; }
  // Set when the creation step met a condition that ends the program.
  bool Failed() const { return failed_; }

  void InvalidatePage(const PixelRect& rect, bool erase);
  void InvalidateWholePage(bool erase);
  void ApplyGeometry();
  void FocusPage();
  // "強制終了": ends the message loop without any question.
  void ForceEnd();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RunFirstPaintTasks();
  void CommitData(QSessionManager& manager);
  void FitToPage();

  Editor& ed_;
  PageWidget* page_;
  std::optional<std::string> commandLinePath_;
  bool failed_ = false;
  bool forcedEnd_ = false;
};

}  // namespace rxm
