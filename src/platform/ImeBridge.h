// The page's input method: opened and closed with the focus, told where its candidate window goes, and the
// string being converted, which the page draws itself down the caret's line in the vertical forms.
#pragma once

#include <QInputMethodEvent>
#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <cstdint>

#include "core/Editor.h"

class QPainter;
class QWidget;

namespace rxm {

class PageFonts;

// The error a request reports when the application has no input method at all.
inline constexpr std::int16_t kNoInputMethod = 2;

class ImeBridge {
 public:
  enum class Request {
    Open,         // the input method may take the page's keys
    Close,        // it may not
    SetFont,      // the conversion font, the body font
    PlaceWindow,  // ask again where the candidate window goes
  };

  ImeBridge(Editor& ed, QWidget& page, const PageFonts& fonts);
  virtual ~ImeBridge() = default;
  ImeBridge(const ImeBridge&) = delete;
  ImeBridge& operator=(const ImeBridge&) = delete;

  // OpenIme, CloseIme: true when the request was carried out.
  bool OpenIme();
  bool CloseIme();
  // PlaceImeWindow: the conversion font, then the candidate window's place; the second only after the first.
  bool PlaceImeWindow();
  // ReleaseIme: closes the input method and lets go of the request block; no request follows.
  void ReleaseIme();

  // ImeStatus: 0 ready, -1 without a request block, otherwise the error of the request that failed. While it
  // is not 0 no request is made.
  std::int16_t Status() const { return status_; }

  // The page's answer to a query of the input method.
  QVariant Query(Qt::InputMethodQuery query) const;

  // Takes the string being converted from event and lets the candidate window follow it; the commit string
  // is the input command's.
  void SetPreedit(const QInputMethodEvent& event);
  // Forgets the string being converted (the input method was closed, or the commit took it).
  void ClearPreedit();
  bool Composing() const { return !preedit_.isEmpty(); }

  // Draws the string being converted over the page from the caret's cell down.
  void PaintPreedit(QPainter& painter) const;

  // The rectangle the candidate window is placed from, in page pixels.
  QRect CursorRectangle() const;

 protected:
  // Carries one request out; 0 when done, otherwise an error code.
  virtual std::int16_t Send(Request request);

 private:
  // Makes request unless one has failed before; false when it was not made or failed.
  bool Run(Request request);
  // Every box the string takes, for repainting.
  QRect PreeditBounds() const;
  // Looks where the candidate list really stands and, when its width is not what the rectangle was chosen
  // for, chooses it again.
  void ProbeCandidates();
  // CursorRectangle in screen pixels.
  QRect GlobalCursorRectangle() const;

  Editor& ed_;
  QWidget& page_;                                // the widget the input method serves
  const PageFonts& fonts_;                       // the string is drawn in their vertical forms
  std::int16_t status_ = 0;                      // ImeStatus: 0, or the error of the request that failed
  QString preedit_;                              // the string being converted, empty when none
  int cursor_ = -1;                              // its cursor in UTF-16 units, -1 hidden
  QList<QInputMethodEvent::Attribute> formats_;  // its TextFormat attributes
  int listWidth_ = 0;                            // the candidate list's width as last seen, 0 not yet
  int widestList_ = 0;                           // the widest list seen while the program runs
  int listOffset_;                               // how far left of the rectangle the framework begins it
  bool seen_ = false;                            // the list was seen while this string is converted...
  int seenAsked_ = 0;                            // ...given a rectangle with this left, screen pixels...
  int seenLeft_ = 0;                             // ...and its left was there
  QTimer probe_;                                 // looks for the list while the string is converted
  int probeStep_ = 0;                            // looks since the string last changed
};

}  // namespace rxm
