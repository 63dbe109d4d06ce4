// The Qt implementation of the shell port: message boxes, file dialogs and the main window's services.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "core/Shell.h"

class QWidget;

namespace rxm {

class TMain;

// UTF-8 with "\r" line breaks, as the core writes messages, to a QString with "\n".
QString MessageText(std::string_view text);

class QtShell : public Shell {
 public:
  QtShell();
  void Attach(TMain* main) { main_ = main; }

  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override;
  void InvalidatePage(const PixelRect& rect, bool erase) override;
  void InvalidateWholePage(bool erase) override;
  void SetCaption(std::string_view caption) override;
  void UpdateCellsInUse(std::int32_t cells) override;
  std::uint32_t TickCount() override;
  bool IsOldWindows() override { return false; }
  void ApplyGeometry() override;
  void PlaceToolWindows() override;
  void ShowOptionSetOk() override;
  void FocusMainWindow() override;
  void ShowToolWindows() override;
  void ShowGreeting() override;
  void RunWindowCommand(Command c) override;

  // The page's display: glyph caches, painting at once, the caret, the input method and the scroll bar.
  void BuildGlyphCaches() override;
  void WarmFontCache() override;
  void RecreateCaret() override;
  void MoveEditCaret() override;
  void PlaceImeWindow() override;
  void PaintPageNow(PaintKind kind) override;
  void SetPageScrollPos(std::int32_t pos) override;

  // Continuous paging by a held key and by the page scroll bar, and the clipboard.
  bool PagingKeyReleased() override;
  bool LeftButtonHeld() override;
  void SetClipboardText(std::string_view utf8) override;
  std::optional<std::string> ClipboardText() override;
  bool ClipboardHasText() override;

 protected:
  QWidget* Owner(BoxOwner owner) const;
  TMain* main_ = nullptr;

 private:
  QElapsedTimer clock_;
};

}  // namespace rxm
