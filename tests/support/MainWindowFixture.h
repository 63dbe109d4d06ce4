// The main window for window tests: a scripted shell, an editor and TMain, made and ended in order.
#pragma once

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include "EditorFixture.h"
#include "ScriptedQtShell.h"
#include "app/forms/Mainunit.h"

namespace rxm::test {

// Runs check on the modal dialog once it is open (null when none opened); a dialog the check left open,
// after a failure, is closed so that the test goes on.
void OnModal(std::function<void(QDialog*)> check);

// The child of parent of type W named name, null (with a warning) when there is none.
template <class W>
W* Child(QObject* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromLatin1(name));
  if (!w) qWarning("no child %s", name);
  return w;
}

// A base of a test object: ShellT derives from ScriptedQtShell, MainT from TMain (either may record more).
template <class ShellT = ScriptedQtShell, class MainT = TMain>
class MainWindowFixture {
 protected:
  // A fresh shell and an editor on it with a 65,536-byte text buffer, its settings file in a folder of the
  // test's own; the first-paint tasks count as done, they are not what window tests look at.
  void NewEditor() {
    shell_ = std::make_unique<ShellT>();
    ed_ = MakeEditor(*shell_, *shell_, 65536);
    ed_->env.settingsFilePath = config_.filePath(QStringLiteral("RXMWIN.INI")).toStdString();
    ed_->process.firstPaintPending = false;
  }

  // The main window on the editor, its page view and desktop attached; false when its creation step failed.
  bool NewWindow() {
    main_ = std::make_unique<MainT>(*ed_, std::nullopt);
    shell_->mainWindow = main_.get();
    return !main_->Failed();
  }

  // Ends the window, then the editor, then the shell both use.
  void CloseWindow() {
    if (shell_) shell_->mainWindow = nullptr;
    main_.reset();
    ed_.reset();
    shell_.reset();
  }

  QTemporaryDir config_;           // holds the settings file
  std::unique_ptr<ShellT> shell_;  // outlives the editor and the window
  std::unique_ptr<Editor> ed_;     // on the shell
  std::unique_ptr<MainT> main_;    // on the editor
};

}  // namespace rxm::test
