// What the two search bars share: a borderless navy strip over the main window's scroll bar, with buttons
// that their letters press.
#pragma once

#include <QDialog>

#include <vector>

class QPushButton;

namespace rxm {

class SearchBar : public QDialog {
  Q_OBJECT
 protected:
  // A bar of width over main with question as its label; its buttons follow with AddButton.
  SearchBar(QWidget& main, int width, const QString& question);

  // A button with caption ("はい(&Y)"), ending the bar with result; the first one is the default.
  QPushButton* AddButton(const QString& caption, const char* name, int result);

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget& main_;
  std::vector<std::pair<QPushButton*, int>> buttons_;
};

}  // namespace rxm
