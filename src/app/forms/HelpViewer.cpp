/*
 * Finds the bundled help page and shows it in a non-modal dialog at a given anchor. FindHelpFile
 * supplies the path and ShowTopic loads it; the two are separate, so the caller has to deal with
 * an empty path before showing anything.
 */
#include "app/forms/HelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rxm {
namespace {

constexpr char kHelpFile[] = "help/rxmwin.html";  // below the data folder

}  // namespace

QString FindHelpFile() {
  const QString file = QString::fromLatin1(kHelpFile);
  const QString candidates[] = {
      // A relocated install: <prefix>/bin/rxmwin and <prefix>/share/rxmwin.
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/rxmwin/") + file,
      QStringLiteral(RXM_INSTALL_DATA_DIR "/") + file,
      QStringLiteral(RXM_SOURCE_DATA_DIR "/") + file,
  };
  // The first existing file wins, so a copy beside the running program is preferred to the
  // installed data and the source tree. cleanPath removes the "/../" left by the first candidate.
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
  }
  return {};
}

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("RXMﾍﾙﾌﾟ"));
  setModal(false);
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(560, 480);
}

void HelpViewer::ShowTopic(const QString& file, const QString& topic) {
  topic_ = topic;
  // Shown first: the browser scrolls to the anchor only once it has its size.
  show();
  raise();
  activateWindow();
  QUrl url = QUrl::fromLocalFile(file);
  url.setFragment(topic);
  browser_->setSource(url);
  // The title is known only after the source is loaded; a page without one leaves the caption as
  // it was.
  if (!browser_->documentTitle().isEmpty()) setWindowTitle(browser_->documentTitle());
}

}  // namespace rxm
