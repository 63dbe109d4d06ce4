#include "editor/Movement.h"

#include "app/MessageBox.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

void ShowPageOf(Editor& ed, TextPos pos, std::int16_t line, std::int16_t cell) {
  EditorState& st = ed.state;
  st.caretLine = line;
  st.caretCell = cell;
  if (pos < 0 || pos > st.lastPos + 1) {
    AppMessageBox(ed, BoxOwner::MainWindow, "指定位置はテキストの範囲外なので調整しました。", BoxStyle::Error);
    st.caretLine = 0;
    st.caretCell = 0;
    return;
  }
  // Compared unsigned, so a negative line or cell is off the grid too.
  const std::uint16_t lastLine = static_cast<std::uint16_t>(ed.settings.gyouSuu - 1);
  if (static_cast<std::uint16_t>(line) > lastLine) {
    AppMessageBox(ed, BoxOwner::MainWindow, "行位置は範囲外なので調整しました。", BoxStyle::Warning);
    st.caretLine = static_cast<std::int16_t>(lastLine);
  }
  if (static_cast<std::uint16_t>(cell) > ed.settings.ketaSuu) {
    AppMessageBox(ed, BoxOwner::MainWindow, "桁位置は範囲外なので調整しました。", BoxStyle::Warning);
    st.caretCell = static_cast<std::int16_t>(ed.settings.ketaSuu);
  }
  if (st.lastPos < 0) return;
  if (pos >= ed.page.pageEnd || pos < ed.page.pageStart) {
    SeekPage(ed, pos);
    RepaintPage(ed, true);
  }
}

}  // namespace rxm
