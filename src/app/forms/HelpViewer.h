// The program's help viewer: the bundled HTML help, opened at a named topic.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace rxm {

// The bundled help file: next to an installed program, in the installed data, or in the source tree for a
// run from the build tree; empty when there is none.
QString FindHelpFile();

class HelpViewer : public QDialog {
  Q_OBJECT
 public:
  explicit HelpViewer(QWidget* parent);

  // Shows file at the anchor topic and brings the viewer to the front.
  void ShowTopic(const QString& file, const QString& topic);

  // The topic last asked for.
  QString Topic() const { return topic_; }
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
  QString topic_;
};

}  // namespace rxm
