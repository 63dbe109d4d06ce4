#include "platform/CupsJobs.h"

#include <cups/cups.h>

namespace rxm {

QStringList HeldJobOptions(QStringList options) {
  options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
  return options;
}

bool CancelHeldJob(const QString& printer, const QString& title) {
  const QByteArray name = printer.toLocal8Bit();
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
  int newest = 0;
  for (int n = 0; n < count; ++n) {
    if (jobs[n].state == IPP_JSTATE_HELD && QString::fromUtf8(jobs[n].title) == title && jobs[n].id > newest) {
      newest = jobs[n].id;
    }
  }
  cupsFreeJobs(count, jobs);
  return newest > 0 && cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), newest, 0) == IPP_STATUS_OK;
}

}  // namespace rxm
