// What a form over the page sees of it: the widget the page is drawn in and the body font.
#pragma once

class QFont;
class QWidget;

namespace rxm {

class PageAccess {
 public:
  virtual ~PageAccess() = default;

  // The page widget, which a form places itself against, paints over or repaints a part of.
  virtual QWidget& Widget() = 0;
  // The body font the page is drawn with.
  virtual const QFont& BodyFont() const = 0;
};

}  // namespace rxm
