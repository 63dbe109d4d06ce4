#include "search/forms/SearchBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/PageState.h"

namespace rxm {
namespace {

constexpr int kBarHeight = 21;

}  // namespace

SearchBar::SearchBar(QWidget& main, int width, const QString& question)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint), main_(main) {
  // Not drawn, but it names the bar to the window system.
  setWindowTitle(question);
  setFixedSize(width, kBarHeight);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
  colours.setColor(QPalette::WindowText, Qt::white);
  setPalette(colours);
  auto* label = new QLabel(question, this);
  label->setObjectName(QStringLiteral("QuestionLbl"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 2, 0);
  layout->setSpacing(2);
  layout->addWidget(label);
  layout->addStretch();
}

QPushButton* SearchBar::AddButton(const QString& caption, const char* name, int result) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedHeight(kBarHeight - 2);
  button->setDefault(buttons_.empty());
  layout()->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  buttons_.emplace_back(button, result);
  return button;
}

void SearchBar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the main window, over the scroll-bar strip at the foot of its client area.
  const QRect outer = main_.frameGeometry();
  const QRect client = main_.geometry();
  move(outer.left() + (outer.width() - width()) / 2, client.bottom() + 1 - kScrollBarHeight);
  if (!buttons_.empty()) buttons_.front().first->setFocus();
  activateWindow();
}

void SearchBar::keyPressEvent(QKeyEvent* event) {
  // As in a dialog of the old system: the letter alone presses the button it underlines.
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    for (const auto& [button, result] : buttons_) {
      const QString caption = button->text();
      const qsizetype amp = caption.indexOf(QLatin1Char('&'));
      if (amp >= 0 && amp + 1 < caption.size() && !event->text().isEmpty() &&
          caption.at(amp + 1).toUpper() == event->text().at(0).toUpper()) {
        button->click();
        return;
      }
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace rxm
