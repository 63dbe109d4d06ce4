#include "core/Editor.h"

namespace rxm {
namespace {

// What the core talks to while no main window is attached: before it exists and while it goes.
class NoPageView : public PageView {
 public:
  void InvalidatePage(const PixelRect&, bool) override {}
  void InvalidateWholePage(bool) override {}
  void PaintPageNow(PaintKind) override {}
  void SetPageScrollPos(std::int32_t) override {}
  void RecreateCaret() override {}
  void MoveEditCaret() override {}
  void PlaceImeWindow() override {}
  void BuildGlyphCaches() override {}
  void WarmFontCache() override {}
};

class NoDesktop : public Desktop {
 public:
  void SetCaption(std::string_view) override {}
  void UpdateCellsInUse(std::int32_t) override {}
  void ApplyGeometry() override {}
  void ApplyGeometryWithoutLimits() override {}
  void PlaceToolWindows() override {}
  void ShowOptionSetOk() override {}
  void FocusMainWindow() override {}
  void ShowToolWindows() override {}
  void ShowGreeting() override {}
  void RunWindowCommand(Command) override {}
};

// Stateless, so one of each serves every editor.
NoPageView noPageView;
NoDesktop noDesktop;

}  // namespace

PageView& Editor::view() const { return view_ ? *view_ : noPageView; }

Desktop& Editor::desktop() const { return desktop_ ? *desktop_ : noDesktop; }

}  // namespace rxm
