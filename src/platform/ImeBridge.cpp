#include "platform/ImeBridge.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTextCharFormat>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/CandidateProbe.h"
#include "platform/PageFonts.h"
#include "platform/QtSurface.h"
#include "render/CaretPlace.h"
#include "render/PageMarks.h"

namespace rxm {
namespace {

// Until a list has been seen to follow the rectangle: Mozc's begins this far left of the rectangle it is
// given (its shortcut column).
constexpr int kCandidateColumnOffset = 27;

// Until a list has been seen: about the width of Mozc's, with the shortcut column, candidates about as long
// as the reading and annotations such as "[全] カタカナ". A guess errs wide, which leaves a gap rather than
// covering the string.
int CandidateWidthGuess(int chars) { return 280 + 16 * std::clamp(chars, 1, 20); }

// When to look for the list after the string changed, milliseconds: the framework shows it a moment later,
// and later still when it is busy. Then once a second while the string is converted.
constexpr int kProbeDelays[] = {30, 70, 150, 350, 600};
constexpr int kProbeInterval = 1000;

struct PreeditChar {
  char32_t ch;  // the character
  int utf16;    // where it starts in the string, UTF-16 units
};

// The characters of s, surrogate pairs joined.
std::vector<PreeditChar> CharsOf(const QString& s) {
  std::vector<PreeditChar> out;
  for (int i = 0; i < s.size(); ++i) {
    char32_t ch = s.at(i).unicode();
    const int start = i;
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
      ch = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
      ++i;
    }
    out.push_back({ch, start});
  }
  return out;
}

}  // namespace

ImeBridge::ImeBridge(Editor& ed, QWidget& page, const PageFonts& fonts)
    : ed_(ed), page_(page), fonts_(fonts), listOffset_(kCandidateColumnOffset) {
  probe_.setSingleShot(true);
  probe_.callOnTimeout([this] {
    ProbeCandidates();
    ++probeStep_;
    if (!Composing()) return;
    probe_.start(probeStep_ < static_cast<int>(std::size(kProbeDelays)) ? kProbeDelays[probeStep_] : kProbeInterval);
  });
}

bool ImeBridge::OpenIme() { return Run(Request::Open); }

bool ImeBridge::CloseIme() {
  ClearPreedit();
  return Run(Request::Close);
}

bool ImeBridge::PlaceImeWindow() { return Run(Request::SetFont) && Run(Request::PlaceWindow); }

void ImeBridge::ReleaseIme() {
  if (!ed_.work.imeRequest) return;
  CloseIme();
  ed_.work.imeRequest.reset();
  status_ = -1;
}

bool ImeBridge::Run(Request request) {
  if (!ed_.work.imeRequest) status_ = -1;
  // Once a request has failed the input method is left alone for the rest of the run.
  if (status_ != 0) return false;
  const std::int16_t error = Send(request);
  status_ = error;
  return error == 0;
}

std::int16_t ImeBridge::Send(Request request) {
  QInputMethod* im = QGuiApplication::inputMethod();
  if (!im) return kNoInputMethod;
  switch (request) {
    case Request::Open:
      page_.setAttribute(Qt::WA_InputMethodEnabled, true);
      im->update(Qt::ImEnabled);
      break;
    case Request::Close:
      page_.setAttribute(Qt::WA_InputMethodEnabled, false);
      im->update(Qt::ImEnabled);
      break;
    case Request::SetFont: im->update(Qt::ImFont); break;
    // Qt asks for the rectangle only when told that it changed.
    case Request::PlaceWindow: im->update(Qt::ImCursorRectangle); break;
  }
  return 0;
}

QRect ImeBridge::CursorRectangle() const {
  const int clientLeft = page_.mapToGlobal(QPoint(0, 0)).x();
  int roomLeft = clientLeft;
  int roomRight = 1 << 20;
  if (const QScreen* screen = page_.screen()) {
    roomLeft -= screen->geometry().left();
    roomRight = screen->geometry().right() + 1 - clientLeft;
  }
  const int chars = static_cast<int>(CharsOf(preedit_).size());
  // IBus keeps the rectangle it had when the string began for as long as it is converted: before the string
  // the widest list seen so far is the best forecast. Fcitx 5 follows each new rectangle.
  const int width = Composing() && listWidth_ > 0 ? listWidth_ : std::max(widestList_, CandidateWidthGuess(chars));
  const CandidateWindow window{width, listOffset_, roomLeft, roomRight};
  return ToQRect(CandidateAnchorRect(ed_, chars, window));
}

QRect ImeBridge::GlobalCursorRectangle() const {
  const QRect r = CursorRectangle();
  return QRect(page_.mapToGlobal(r.topLeft()), r.size());
}

void ImeBridge::ProbeCandidates() {
  const QRect asked = GlobalCursorRectangle();
  std::vector<QRect> popups = ForeignPopups(page_);
  // The X server counts device pixels, the rectangle logical ones.
  const qreal ratio = page_.devicePixelRatioF();
  if (ratio > 1) {
    for (QRect& p : popups) p = QRectF(QPointF(p.topLeft()) / ratio, QSizeF(p.size()) / ratio).toRect();
  }
  const QRect list = PopupPlacedFrom(popups, asked);
  if (list.isEmpty()) return;
  widestList_ = std::max(widestList_, list.width());
  // A list that moved with the rectangle shows where the framework puts it; one that stayed was placed from
  // an earlier rectangle, and one pushed back inside the screen from none.
  const QScreen* screen = page_.screen();
  const bool pushed = screen && (list.left() <= screen->geometry().left() || list.right() >= screen->geometry().right());
  int offset = listOffset_;
  if (seen_ && !pushed && asked.left() != seenAsked_ && list.left() - seenLeft_ == asked.left() - seenAsked_)
    offset = asked.left() - list.left();
  seen_ = true;
  seenAsked_ = asked.left();
  seenLeft_ = list.left();
  if (list.width() == listWidth_ && offset == listOffset_) return;
  listWidth_ = list.width();
  listOffset_ = offset;
  PlaceImeWindow();
}

QVariant ImeBridge::Query(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return page_.testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle: return CursorRectangle();
    case Qt::ImFont: return fonts_.Body();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return 0;
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection: return QString();
    case Qt::ImHints: return static_cast<int>(Qt::ImhNone);
    case Qt::ImInputItemClipRectangle: return page_.rect();
    default: return QVariant();
  }
}

void ImeBridge::SetPreedit(const QInputMethodEvent& event) {
  const QRect before = PreeditBounds();
  preedit_ = event.preeditString();
  cursor_ = -1;
  formats_.clear();
  for (const QInputMethodEvent::Attribute& a : event.attributes()) {
    if (a.type == QInputMethodEvent::Cursor) cursor_ = a.length != 0 ? a.start : -1;
    if (a.type == QInputMethodEvent::TextFormat) formats_.push_back(a);
  }
  page_.update(before | PreeditBounds());
  PlaceImeWindow();
  probeStep_ = 0;
  if (Composing()) probe_.start(kProbeDelays[0]);
}

void ImeBridge::ClearPreedit() {
  if (preedit_.isEmpty()) return;
  const QRect before = PreeditBounds();
  preedit_.clear();
  cursor_ = -1;
  formats_.clear();
  probe_.stop();
  listWidth_ = 0;
  seen_ = false;
  page_.update(before);
}

QRect ImeBridge::PreeditBounds() const {
  QRect bounds;
  for (const GridCell& c : PreeditCells(ed_, static_cast<int>(CharsOf(preedit_).size())))
    bounds |= ToQRect(RuledBox(ed_, c.line, c.cell)).adjusted(0, -1, 1, 1);
  return bounds;
}

void ImeBridge::PaintPreedit(QPainter& painter) const {
  const VerticalFont* vertical = fonts_.Vertical();
  if (preedit_.isEmpty() || !vertical) return;
  const PageGeometry& g = ed_.geometry;
  const std::vector<PreeditChar> chars = CharsOf(preedit_);
  const std::vector<GridCell> cells = PreeditCells(ed_, static_cast<int>(chars.size()));
  const QColor text = ToQColor(ed_.settings.bodyFont.color);
  const QColor window = ToQColor(ed_.settings.windowColor);
  painter.save();
  for (std::size_t n = 0; n < cells.size(); ++n) {
    QTextCharFormat format;
    for (const QInputMethodEvent::Attribute& a : formats_) {
      if (chars[n].utf16 >= a.start && chars[n].utf16 < a.start + a.length)
        format = a.value.value<QTextFormat>().toCharFormat();
    }
    const QRect ruled = ToQRect(RuledBox(ed_, cells[n].line, cells[n].cell));
    const QRect box(g.charX[cells[n].line], g.charY[cells[n].cell], g.cellWidth, g.cellHeight);
    // Inside the ruled lines, so that the grid stays whole around the string.
    const QRect inside = ruled.adjusted(1, 1, 0, 0);
    painter.fillRect(inside, format.background().style() != Qt::NoBrush ? format.background().color() : window);
    vertical->Draw(painter, box, chars[n].ch, text);
    // Vertical text is underlined on its right.
    if (format.underlineStyle() != QTextCharFormat::NoUnderline) {
      QPen pen(text, 1);
      pen.setCapStyle(Qt::FlatCap);
      if (format.underlineStyle() != QTextCharFormat::SingleUnderline) pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      const int x = box.x() + box.width() + 1;  // one pixel clear of the character
      painter.drawLine(QPoint(x, inside.top()), QPoint(x, inside.bottom() + 1));
    }
  }
  // The input method's cursor runs across the line, above the character it stands before.
  if (cursor_ >= 0 && !cells.empty()) {
    std::size_t at = 0;
    while (at < chars.size() && chars[at].utf16 < cursor_) ++at;
    // At the string's end it stands below the last character; beyond the page it is not shown.
    if (at < cells.size()) {
      painter.fillRect(QRect(g.charX[cells[at].line], g.charY[cells[at].cell] - 1, g.cellWidth, 2), text);
    } else if (at == chars.size() && cells.size() == chars.size()) {
      const GridCell c = cells.back();
      painter.fillRect(QRect(g.charX[c.line], g.charY[c.cell] + g.cellHeight, g.cellWidth, 2), text);
    }
  }
  painter.restore();
}

}  // namespace rxm
