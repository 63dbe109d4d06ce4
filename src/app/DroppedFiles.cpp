#include "app/DroppedFiles.h"

#include "app/UnsavedChanges.h"
#include "core/MessageBox.h"
#include "editor/History.h"
#include "files/Document.h"
#include "files/TextFile.h"

namespace rxm {
namespace {

constexpr char kRefusedText[] =
    "このファイルは開けません。\r\rRXMの文書（*.rxm）かテキストファイルをドロップしてください。";
constexpr char kSeveralText[] = "ファイルは一つずつドロップしてください。";

}  // namespace

DropKind KindOfDroppedFile(std::string_view name, std::string_view firstBytes, bool isText) {
  if (LooksLikeDocument(name, firstBytes)) return DropKind::Document;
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
  OpenTextFileAt(ed, path);
}

}  // namespace rxm
