/*
 * Queues a check that runs inside the modal dialog's own event loop, so OnModal is called before
 * the dialog opens.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace rxm::test {

void OnModal(std::function<void(QDialog*)> check) {
  QTimer::singleShot(0, [check] {
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    check(dialog);
    if (dialog && dialog->isVisible()) dialog->reject();
  });
}

}  // namespace rxm::test
