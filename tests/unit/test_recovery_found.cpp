#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "RecoveryWorld.h"
#include "app/Lifecycle.h"
#include "app/UnsavedChanges.h"

namespace rxm::test {
namespace {

constexpr char kOtherBoot[] = "00000000-0000-0000-0000-000000000000";

std::string Head(const std::string& name) { return "前回保存されずに終了した文書「" + name + "」があります。\r\r"; }
std::string Damaged(const std::string& name) {
  return Head(name) + "控えが壊れています。読み取れた部分を未保存の文書として復元しますか？";
}
std::string Foreign(const std::string& name, const std::string& host) {
  return Head(name) + "別の機器名「" + host + "」で書かれた控えです。復元しますか？";
}

// A crashed run's owner as another machine wrote it.
RecoveryOwner OtherMachine(const char* host) {
  RecoveryOwner owner = CrashedRun();
  owner.host = host;
  owner.bootId = kOtherBoot;
  return owner;
}

std::string Cells(const Editor& ed) {
  return std::string(reinterpret_cast<const char*>(ed.text.bytes.get()), 2 * static_cast<std::size_t>(ed.state.lastPos + 1));
}

// The copy every case starts from, and ways of spoiling it.
struct Spoiler {
  Spoiler() {
    auto source = StartedEditor(shell);
    SetText(*source, text);
    source->settings.keiColor = 3;
    source->document = {"壊れ.rxm", "/home/writer/壊れ.rxm", {}, {}};
    good = TakeRecoverySnapshot(*source);
    sound = EncodeRecoveryCopy(dead, good, 1000);
    documentAt = sound.size() - good.document.size();
    nameAt = 48 + 2 + dead.bootId.size() + 2 + dead.host.size();
  }
  Bytes Changed(const std::function<void(Bytes&)>& change, bool reseal = false) const {
    Bytes b = sound;
    change(b);
    if (reseal) SealRecoveryCopy(b);
    return b;
  }
  Bytes With(const RecoveryOwner& owner, const std::function<void(RecoverySnapshot&)>& change = {}) const {
    RecoverySnapshot snap = good;
    if (change) change(snap);
    return EncodeRecoveryCopy(owner, snap, 1000);
  }

  TestShell shell;
  const std::string text = "\x82\xA0\x82\xA2\r\n";
  const RecoveryOwner dead = CrashedRun();
  RecoverySnapshot good;
  Bytes sound;
  std::size_t documentAt = 0;
  std::size_t nameAt = 0;
};

// A copy another machine wrote, or one that fails its checks, is offered with a word saying so; Yes brings
// back what could be read, unsaved, under the name the copy gives when that can be trusted, and the copy moves
// to this run; No deletes it and the command line's document opens.
TEST(RecoveryFound, ForeignAndDamagedCopiesAreOfferedWithTheirWord) {
  const Spoiler s;
  const std::string flipped = s.text.substr(0, 5) + "\x0b";
  const std::string lastCellLost = s.text.substr(0, 4);
  const struct {
    const char* what;
    Bytes bytes;
    std::string question;
    std::string cells;
    std::string name, path;
    bool settingsKept;  // else those of this run stand in for a lost header
  } cases[] = {
      {"another machine's", s.With(OtherMachine("elsewhere")), Foreign("壊れ.rxm", "elsewhere"), s.text, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"another machine's, whose name cannot be shown", s.With(OtherMachine("a\tb")), Foreign("壊れ.rxm", "(不明)"),
       s.text, "壊れ.rxm", "/home/writer/壊れ.rxm", true},
      {"a text byte changed", s.Changed([](Bytes& b) { b.back() ^= 1; }), Damaged("壊れ.rxm"), flipped, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"cut short", s.Changed([](Bytes& b) { b.pop_back(); }), Damaged("壊れ.rxm"), lastCellLost, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"one more byte", s.Changed([](Bytes& b) { b.push_back(0); }, true), Damaged("壊れ.rxm"), s.text, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"another magic", s.Changed([](Bytes& b) { b[0] = 'X'; }, true), Damaged("壊れ.rxm"), s.text, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"a preamble size that lies", s.Changed([](Bytes& b) { b[8] += 2; }), Damaged("壊れ.rxm"), s.text, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"a document size that lies", s.Changed([](Bytes& b) { b[12] += 1; }), Damaged("壊れ.rxm"), s.text, "壊れ.rxm",
       "/home/writer/壊れ.rxm", true},
      {"the name's length changed", s.Changed([&](Bytes& b) { b[s.nameAt] += 1; }), Damaged(kNewDocumentName), s.text,
       kNewDocumentName, "", true},
      {"the document's magic changed", s.Changed([&](Bytes& b) { b[s.documentAt + 1] ^= 1; }), Damaged("壊れ.rxm"),
       s.text, "壊れ.rxm", "/home/writer/壊れ.rxm", false},
      {"a previous-format document", s.Changed([&](Bytes& b) { b[s.documentAt + 6] = '7'; }, true),
       Damaged("壊れ.rxm"), s.text, "壊れ.rxm", "/home/writer/壊れ.rxm", false},
      {"a caret beyond the text", s.Changed([&](Bytes& b) { b[s.documentAt + 45 + 2] = 0x7F; }, true),
       Damaged("壊れ.rxm"), s.text, "壊れ.rxm", "/home/writer/壊れ.rxm", true},
      {"a name with a folder", s.With(s.dead, [](RecoverySnapshot& r) { r.name = "../evil.rxm"; }),
       Damaged(kNewDocumentName), s.text, kNewDocumentName, "", true},
      {"a name with a control character", s.With(s.dead, [](RecoverySnapshot& r) { r.name = "a\nb.rxm"; }),
       Damaged(kNewDocumentName), s.text, kNewDocumentName, "", true},
      {"a relative path", s.With(s.dead, [](RecoverySnapshot& r) { r.path = "../../etc/passwd"; }),
       Damaged("壊れ.rxm"), s.text, "壊れ.rxm", "", true},
      {"another machine's and damaged",
       [&] {
         Bytes b = s.With(OtherMachine("elsewhere"));
         b.back() ^= 1;
         return b;
       }(),
       Head("壊れ.rxm") + "別の機器名「elsewhere」で書かれた控えです。控えが壊れています。"
                          "読み取れた部分を未保存の文書として復元しますか？",
       flipped, "壊れ.rxm", "/home/writer/壊れ.rxm", true},
  };
  for (const auto& c : cases) {
    for (const BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
      SCOPED_TRACE(std::string(c.what) + (answer == BoxAnswer::Yes ? ", Yes" : ", No"));
      RecoveryWorld w;
      ASSERT_NE(w.ed->settings.keiColor, 3);
      fs::create_directories(w.Folder());
      const std::string file = w.Folder() + "/" + RecoveryFileName(s.dead);
      WriteFile(file, c.bytes);
      w.shell.answers = {answer, BoxAnswer::No};  // No to a quotation type the restored font might ask about
      RunFirstPaint(*w.ed, false, w.PlaceDocument("cmd.rxm", "\x82\xA4"));
      w.writer->Flush();
      ASSERT_FALSE(w.shell.boxes.empty());
      EXPECT_EQ(w.shell.boxes[0].text, c.question);
      EXPECT_EQ(w.shell.boxes[0].style, BoxStyle::WarningYesNo);
      EXPECT_FALSE(fs::exists(file)) << "an offered copy goes with either answer";
      if (answer == BoxAnswer::No) {
        EXPECT_EQ(w.ed->document.name, "cmd.rxm");
        continue;
      }
      EXPECT_EQ(Cells(*w.ed), c.cells);
      EXPECT_EQ(w.ed->document.name, c.name);
      EXPECT_EQ(w.ed->document.path, c.path);
      EXPECT_EQ(w.ed->settings.keiColor == 3, c.settingsKept);
      EXPECT_EQ(w.ed->page.pageStart, 0);
      EXPECT_TRUE(HasUnsavedChanges(*w.ed));
      const std::optional<RecoveryCopy> own = w.OwnCopy();
      ASSERT_TRUE(own);
      EXPECT_EQ(own->snapshot.document, TakeRecoverySnapshot(*w.ed).document);
    }
  }
}

// Which character each shared code stands for comes back with the copy, also from a damaged one; a copy of
// the older layout, which did not keep it, is still a sound copy.
TEST(RecoveryFound, TheLookAlikeChoicesComeBackAndOlderCopiesStillRead) {
  const Spoiler s;
  RecoverySnapshot withYen = s.good;
  withYen.variants[static_cast<std::size_t>(SharedCodeIndex(0x5C))] = 2;  // the look-alike: ¥
  const Bytes current = EncodeRecoveryCopy(s.dead, withYen, 1000);
  const std::optional<RecoveryCopy> read = DecodeRecoveryCopy(current);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->snapshot.variants, withYen.variants);
  EXPECT_EQ(read->snapshot.document, s.good.document);

  // The older layout: its own magic, four strings, the document right after them.
  Bytes older = s.sound;
  const std::size_t choices = 2 + kSharedCodes.size();
  older.erase(older.begin() + static_cast<std::ptrdiff_t>(s.documentAt - choices),
              older.begin() + static_cast<std::ptrdiff_t>(s.documentAt));
  std::copy_n("RXMRCVR1", 8, older.begin());
  older[8] = static_cast<std::uint8_t>(older[8] - choices);
  SealRecoveryCopy(older);
  const std::optional<RecoveryCopy> old = DecodeRecoveryCopy(older);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->snapshot.name, "壊れ.rxm");
  EXPECT_EQ(old->snapshot.document, s.good.document);
  EXPECT_EQ(old->snapshot.variants, (std::array<std::uint8_t, kSharedCodes.size()>{}));

  Bytes damaged = current;
  damaged.back() ^= 1;
  Bytes damagedMagic = current;
  damagedMagic[0] = 'X';
  SealRecoveryCopy(damagedMagic);
  for (const Bytes& bytes : {current, damaged, damagedMagic}) {
    RecoveryWorld w;
    fs::create_directories(w.Folder());
    WriteFile(w.Folder() + "/" + RecoveryFileName(s.dead), bytes);
    w.shell.answers = {BoxAnswer::Yes, BoxAnswer::No};
    RunFirstPaint(*w.ed, false, w.PlaceDocument("cmd.rxm", "\x82\xA4"));
    w.writer->Flush();
    EXPECT_EQ(w.ed->document.name, "壊れ.rxm");
    EXPECT_EQ(w.ed->document.variants.CharOf(SharedCodeIndex(0x5C)), U'\u00A5');
  }
}

// What holds no text, and what is no copy of this user's, is never offered and stays where it is; the start
// goes on to the command line's document.
TEST_F(RecoveryTest, WhatHoldsNoTextIsLeftWhereItIs) {
  const Spoiler s;
  fs::create_directories(Folder());
  std::vector<std::string> files;
  const auto place = [&](const std::string& name, const Bytes& bytes) {
    files.push_back(Folder() + "/" + name);
    WriteFile(files.back(), bytes);
  };
  place("rxmwin-1-1.recovery", {});
  place("rxmwin-2-1.recovery", Bytes(s.sound.begin(), s.sound.begin() + 40));
  place("rxmwin-3-1.recovery", s.With(s.dead, [](RecoverySnapshot& r) { r.document.resize(100); }));
  place("rxmwin-4-1.recovery", Bytes(300, 0x55));
  // Sound copies under names that are no copy's, and things that are no regular file under a copy's name.
  for (const char* name : {"notes.txt", ".rxmwin-9-9.recovery.tmp", "rxmwin-9-9.recovery~", "rxmwin-x-9.recovery"}) {
    place(name, s.sound);
  }
  const std::string elsewhere = scratch / "elsewhere";
  WriteFile(elsewhere, s.sound);
  files.push_back(Folder() + "/rxmwin-100-1.recovery");
  fs::create_symlink(elsewhere, files.back());
  files.push_back(Folder() + "/rxmwin-101-1.recovery");
  fs::create_directory(files.back());
  files.push_back(Folder() + "/rxmwin-102-1.recovery");
  ASSERT_EQ(::mkfifo(files.back().c_str(), 0600), 0);

  RunFirstPaint(*ed, false, PlaceDocument("cmd.rxm", "\x82\xA2"));
  writer->Flush();
  EXPECT_TRUE(shell.boxes.empty()) << shell.boxes.front().text;
  EXPECT_EQ(ed->document.name, "cmd.rxm");
  for (const std::string& f : files) EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
}

// Copies of runs that still go on here, sound or damaged, are never offered or touched.
TEST_F(RecoveryTest, CopiesOfRunningProcessesAreLeftAlone) {
  Child second;
  const Spoiler s;
  std::vector<std::pair<std::string, Bytes>> placed;
  fs::create_directories(Folder());
  ASSERT_TRUE(WriteRecoveryCopy(Folder(), second.Owner(), s.good, 5000));
  const std::string file = Folder() + "/" + RecoveryFileName(second.Owner());
  placed.emplace_back(file, ReadWholeFile(file));
  // The same run's copy damaged: its file's name still tells whose it is.
  Child third;
  Bytes damaged = EncodeRecoveryCopy(third.Owner(), s.good, 5000);
  damaged[0] = 'X';
  placed.emplace_back(Folder() + "/" + RecoveryFileName(third.Owner()), damaged);
  WriteFile(placed.back().first, damaged);

  RunFirstPaint(*ed, false, std::nullopt);
  Type();
  Tick();
  EndRecovery(*ed);
  writer->Flush();
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->state.lastPos, 0) << "only what was typed here";
  for (const auto& [f, bytes] : placed) EXPECT_EQ(ReadWholeFile(f), bytes) << f;
}

}  // namespace
}  // namespace rxm::test
