/*
 * A probe shell looks at process.messageBoxOpen from inside the box call, because by the time
 * AppMessageBox returns the flag is down again.
 */
#include <gtest/gtest.h>

#include "TestShell.h"
#include "core/MessageBox.h"

namespace rxm {
namespace {

TEST(AppMessageBox, GuardIsSetOnlyWhileTheBoxIsOpen) {
  struct Probe : test::TestShell {
    Editor* ed = nullptr;
    bool seenOpen = false;
    BoxAnswer MessageBox(BoxOwner o, std::string_view t, BoxStyle s) override {
      seenOpen = ed->process.messageBoxOpen;
      return TestShell::MessageBox(o, t, s);
    }
  } shell;
  test::TestEditor ed(shell);
  // The editor needs the shell first, so the pointer back can only be set here.
  shell.ed = &ed;
  shell.answers = {BoxAnswer::No};
  EXPECT_EQ(AppMessageBox(ed, BoxOwner::MainWindow, "q", BoxStyle::WarningYesNo), BoxAnswer::No);
  EXPECT_TRUE(shell.seenOpen);
  EXPECT_FALSE(ed.process.messageBoxOpen);
}

}  // namespace
}  // namespace rxm
