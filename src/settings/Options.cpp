#include "settings/Options.h"

#include "core/MessageBox.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"
#include "render/PagePainter.h"
#include "settings/DocumentFields.h"
#include "settings/OptionValues.h"
#include "settings/ProgramConf.h"
#include "settings/QuotationType.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

// The display back at the start of the text; the text itself stays.
void ShowTextStart(Editor& ed) {
  ed.page.pageStart = 0;
  ed.page.currentPage = 1;
  if (!ed.page.pageStarts.empty()) ed.page.pageStarts[0] = 0;
  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
}

// The options of rxmwin.conf belong to the program, not to a document, so a change is kept at once; the
// file is written only when one changed, so that a writer who never touches them never gets one. A file
// that cannot be written leaves the change applied for this run.
void KeepProgramOptions(Editor& ed, const ProgramOptions& before) {
  if (ed.options != before) SaveProgramConf(ed);
}

}  // namespace

void ApplySettingsToWindow(Editor& ed, SettingsApply how) {
  if (how.screenLimits) {
    ed.desktop().ApplyGeometry();
  } else {
    ed.desktop().ApplyGeometryWithoutLimits();
  }
  ed.desktop().PlaceToolWindows();
  ed.desktop().FocusMainWindow();
  if (how.detectQuotation) DetectQuotationType(ed);
  ed.view().BuildGlyphCaches();
  ed.view().WarmFontCache();
  if (!how.remakeCaret) return;
  if (ed.system().IsOldWindows()) ed.desktop().ShowOptionSetOk();
  ed.view().RecreateCaret();
  ed.view().MoveEditCaret();
}

void ApplyOptions(Editor& ed) {
  ed.process.paintSuppressed = true;
  ed.view().InvalidateWholePage(false);
  OptionValues working = OptionValuesOf(ed);
  if (ed.dialogs().RunOptions(ed, working)) {
    const ProgramOptions before = ed.options;
    StoreOptions(ed, working);
    KeepProgramOptions(ed, before);
    ShowTextStart(ed);
    ClearHistory(ed);                // the steps were taken on another page and grid
    ed.state.documentSaved = false;  // the settings belong to the document
    ed.dialogMemory.gotoShioriPlaced = false;
    ed.dialogMemory.deleteShioriPlaced = false;
    // The dialog has kept every value within the screen's limits.
    ApplySettingsToWindow(ed, {.screenLimits = false, .detectQuotation = true});
  }
  ed.process.paintSuppressed = false;
  RepaintPage(ed, true);
}

void InitializeOptions(Editor& ed) {
  ed.process.paintSuppressed = true;
  ed.view().InvalidateWholePage(true);  // only the background shows while the question is open
  if (AppMessageBox(ed, BoxOwner::MainWindow, kInitializeQuestion, BoxStyle::WarningYesNo) == BoxAnswer::Yes) {
    ed.settings.bodyFont = FontSpec{ed.env.defaultFontName, 0, ed.env.defaultFontSize, 0};
    ResetSettings(ed);
    const ProgramOptions before = ed.options;
    ed.options = ProgramOptions{};
    KeepProgramOptions(ed, before);
    ShowTextStart(ed);
    ClearHistory(ed);
    ed.state.marks = {};
    ClearBookmarks(ed);
    ed.state.documentSaved = false;
    ClearDocumentFields(ed);
    ed.dialogMemory.gotoShioriPlaced = false;
    ed.dialogMemory.deleteShioriPlaced = false;
    ApplySettingsToWindow(ed, {});
  }
  ed.process.paintSuppressed = false;
  RepaintPage(ed, true);
}

}  // namespace rxm
