// The main window's menus and pop-up menu: the tables of their items and their building.
#pragma once

#include <QAction>
#include <functional>
#include <vector>

#include "app/Commands.h"

class QMainWindow;
class QMenu;

namespace rxm {

// One menu or pop-up item with its command, as the items are enabled before a menu shows.
struct MenuItem {
  QAction* action;
  Command command;
};

// What the building made.
struct MainMenus {
  QMenu* popup;                 // PopupMn, a child of the window, shown by OpenPopupMenu
  std::vector<MenuItem> items;  // every menu and pop-up item with a command, ﾎﾞﾀﾝ aside
};

// Fills window's menu bar (MainMenu) from the tables and makes its pop-up menu: choosing an item, ﾎﾞﾀﾝ
// included, calls run with its command; opening a menu calls enable first.
MainMenus BuildMainMenus(QMainWindow& window, std::function<void(Command)> run, std::function<void()> enable);

}  // namespace rxm
