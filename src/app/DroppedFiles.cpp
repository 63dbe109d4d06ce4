#include "app/DroppedFiles.h"

#include "app/Lifecycle.h"
#include "core/InputFile.h"
#include "core/MessageBox.h"
#include "editor/History.h"
#include "files/Document.h"
#include "files/TextFile.h"

namespace rxm {
namespace {

constexpr char kRefusedText[] =
    "このファイルは開けません。\r\rRXMの文書（*.rxm）かテキストファイルをドロップしてください。";
constexpr char kSeveralText[] = "ファイルは一つずつドロップしてください。";

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

DropKind KindOfDroppedFile(std::string_view name, std::string_view firstBytes, bool isText) {
  // The open's own test: seven bytes, byte 7 not looked at.
  const std::string_view magic = firstBytes.substr(0, 7);
  if (magic == "ID-RXM8" || magic == "ID-RXM7" || EndsWith(name, kDocumentExtension)) return DropKind::Document;
  return isText ? DropKind::TextFile : DropKind::Refused;
}

void OpenDroppedFile(Editor& ed, DropKind kind, const std::string& path) {
  if (kind == DropKind::Refused || kind == DropKind::Several) {
    AppMessageBox(ed, BoxOwner::MainWindow, kind == DropKind::Several ? kSeveralText : kRefusedText,
                  BoxStyle::Warning);
    return;
  }
  const StepScope step(ed);  // one open, one undo step, as from the menu
  if (!AskSaveChanges(ed)) return;
  if (kind == DropKind::Document) {
    // The open of a document named on the command line: the same checks and messages, no dialog.
    ed.process.commandLineOpen = true;
    ed.process.openFileName = path;
    OpenDocument(ed);
    ed.view().PlaceImeWindow();
    return;
  }
  auto file = OpenInputFile(path);
  if (!file) {
    AppMessageBox(ed, BoxOwner::MainWindow, "Error, Open file.", BoxStyle::Warning);
    return;
  }
  LoadTextFile(ed, *file, path);
}

}  // namespace rxm
