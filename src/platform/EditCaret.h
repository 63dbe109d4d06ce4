// The page's caret: a solid box of the body font's cell that the page inverts, blinking at the system's rate.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

class QPainter;
class QWidget;

namespace rxm {

class EditCaret : public QObject {
 public:
  explicit EditCaret(QWidget& page);

  // CreateEditCaret: a caret of size at the remembered position, shown in its on phase.
  void Create(QSize size);
  // DestroyEditCaret: hidden and gone; the remembered position stays.
  void Destroy();
  // MoveEditCaret: remembers topLeft and moves the caret there, restarting the blink on.
  void Move(QPoint topLeft);

  bool Exists() const { return exists_; }
  // The box as it stands, created or not.
  QRect Box() const { return QRect(pos_, size_); }
  // True while the caret shows: it exists and the blink is in its on phase.
  bool Visible() const { return exists_ && on_; }

  // Inverts the box on painter when visible; called at the end of each full paint.
  void Paint(QPainter& painter) const;

 private:
  // The next blink phase.
  void Blink();
  // Shown from the on phase, the blink timer started afresh.
  void Restart();

  QWidget& page_;  // the widget the caret stands on
  QTimer timer_;   // half the system's flash time per phase
  QPoint pos_;     // the remembered position, client pixels
  QSize size_;     // CaretWidth by CaretHeight
  bool exists_ = false;
  bool on_ = false;  // blink phase
};

}  // namespace rxm
