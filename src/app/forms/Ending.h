// TEndingDLG, the farewell: a short text written from left to right behind a moving pen.
#pragma once

#include <QLabel>
#include <QWidget>

#include <string_view>

#include "core/Editor.h"

namespace rxm {

class TEndingDLG : public QWidget {
  Q_OBJECT
 public:
  TEndingDLG();

  QLabel* EndingLbl() const { return endingLbl_; }
  QLabel* MovePenImg() const { return movePenImg_; }

 protected:
  // The white window with its black and two red outlines.
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* endingLbl_;   // EndingLbl: hidden at first, as wide as its text
  QLabel* movePenImg_;  // MovePenImg: the pen, 32 by 32
};

// ShowFarewell: writes text (UTF-8; cut to at most 255 bytes on a character boundary) and returns once the
// window has gone; the waits handle no input.
void ShowFarewell(Editor& ed, std::string_view text);

}  // namespace rxm
