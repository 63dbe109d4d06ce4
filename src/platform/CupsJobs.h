// Withdrawing a job Qt has handed to CUPS: Qt's CUPS output cannot abandon a job itself, it submits on end.
#pragma once

#include <QString>
#include <QStringList>

namespace rxm {

// options (name, value, name, value, ...) with the job held on arrival, so that it never prints.
QStringList HeldJobOptions(QStringList options);

// Cancels this user's newest held job titled title on printer; false when there was none.
bool CancelHeldJob(const QString& printer, const QString& title);

}  // namespace rxm
