// A CUPS queue as the print job needs it: its sheets as its printer description gives them, and handing it
// a job, with the result seen (Qt's own hand-over drops it).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "print/PrinterPaper.h"

namespace rxm {

// A sheet of the queue's printer description.
struct QueueSheet {
  QString key;        // the size's name there ("A4", "Example")
  PaperPoints paper;  // the sheet and its imageable area, exactly as written
};

// The size named key on queue ("" for the queue's default); nothing when the queue has no printer
// description or no such size.
std::optional<QueueSheet> QueueSheetOf(const QString& queue, const QString& key);

// Hands file to queue as a job titled title with options; false when CUPS did not take it.
bool SubmitJob(const QString& queue, const QString& file, const QString& title,
               const QList<QPair<QByteArray, QByteArray>>& options);

}  // namespace rxm
