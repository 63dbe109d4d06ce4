/*
 * Checks how a dropped file is sorted by its first bytes, name and text flag, and what opening it
 * then does to an editor. One test calls KindOfDroppedFile alone; the others drive OpenDroppedFile
 * against a TestShell, which collects the message boxes and supplies scripted answers. The paths
 * they open do not exist, so lastPos has to stay 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "TestShell.h"
#include "app/DroppedFiles.h"

namespace rxm {
namespace {

TEST(DroppedFiles, KindByMagicNameAndType) {
  const struct {
    const char* name;
    // A std::string with an explicit length keeps the NUL in the first row; a plain literal would
    // end before it.
    std::string head;
    bool isText;
    DropKind kind;
  } cases[] = {
      {"draft", std::string("ID-RXM8\0", 8), false, DropKind::Document},
      {"draft.txt", "ID-RXM8x", true, DropKind::Document},  // byte 7 is never looked at; the magic wins
      {"old", "ID-RXM7", false, DropKind::Document},
      {"a.rxm", "anything", false, DropKind::Document},  // the open tells what is wrong with it
      {"a.rxm.png", "\x89PNG", false, DropKind::Refused},
      {"notes.txt", "\x82\xa0", true, DropKind::TextFile},
      {"README", "plain", true, DropKind::TextFile},
      {"short", "ID-RX", false, DropKind::Refused},
      {"empty", "", false, DropKind::Refused},
      {"a.RXM", "anything", false, DropKind::Document},
      {"later", "ID-RXM9", false, DropKind::Document},  // a document of another version: the open refuses it
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfDroppedFile(c.name, c.head, c.isText), c.kind) << c.name;
}

TEST(DroppedFiles, RefusalsAskNothingAndChangeNothing) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 1 << 12);
  test::SetText(*ed, "\x82\xa0");
  // With unsaved text, a question about saving would show up as an extra box, so exactly one
  // Warning box proves that nothing was asked.
  ed->state.documentSaved = false;
  for (DropKind kind : {DropKind::Refused, DropKind::Several}) {
    // Both kinds share one shell, so the count below must start from zero.
    shell.boxes.clear();
    OpenDroppedFile(*ed, kind, "/nonexistent/a.rxm");
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
    EXPECT_EQ(ed->state.lastPos, 0);
    EXPECT_FALSE(ed->state.documentSaved);
  }
}

TEST(DroppedFiles, UnreadableTextFileIsToldAfterTheQuestion) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 1 << 12);
  test::SetText(*ed, "\x82\xa0");
  shell.answers = {BoxAnswer::No};  // not saved: go on
  ed->state.documentSaved = false;
  OpenDroppedFile(*ed, DropKind::TextFile, "/nonexistent/notes.txt");
  ASSERT_EQ(shell.boxes.size(), 2u);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNoCancel);
  EXPECT_EQ(shell.boxes[1].text, "Error, Open file.");
  EXPECT_EQ(ed->state.lastPos, 0);
}

}  // namespace
}  // namespace rxm
