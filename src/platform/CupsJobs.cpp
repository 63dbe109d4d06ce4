#include "platform/CupsJobs.h"

#include <cups/cups.h>
#include <dlfcn.h>

namespace rxm {
namespace {

// CUPS and the twenty libraries it pulls in are loaded on the first withdrawal, not at every start:
// by then Qt's CUPS printing has usually loaded it already.
struct Cups {
  decltype(&cupsGetJobs2) getJobs = nullptr;
  decltype(&cupsFreeJobs) freeJobs = nullptr;
  decltype(&cupsCancelJob2) cancelJob = nullptr;

  Cups() {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    getJobs = reinterpret_cast<decltype(getJobs)>(dlsym(lib, "cupsGetJobs2"));
    freeJobs = reinterpret_cast<decltype(freeJobs)>(dlsym(lib, "cupsFreeJobs"));
    cancelJob = reinterpret_cast<decltype(cancelJob)>(dlsym(lib, "cupsCancelJob2"));
  }
  bool Usable() const { return getJobs && freeJobs && cancelJob; }
};

const Cups& LoadedCups() {
  static const Cups cups;
  return cups;
}

}  // namespace

QStringList HeldJobOptions(QStringList options) {
  options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
  return options;
}

bool CancelHeldJob(const QString& printer, const QString& title) {
  const Cups& cups = LoadedCups();
  if (!cups.Usable()) return false;
  const QByteArray name = printer.toLocal8Bit();
  cups_job_t* jobs = nullptr;
  const int count = cups.getJobs(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
  int newest = 0;
  for (int n = 0; n < count; ++n) {
    if (jobs[n].state == IPP_JSTATE_HELD && QString::fromUtf8(jobs[n].title) == title && jobs[n].id > newest) {
      newest = jobs[n].id;
    }
  }
  cups.freeJobs(count, jobs);
  return newest > 0 && cups.cancelJob(CUPS_HTTP_DEFAULT, name.constData(), newest, 0) == IPP_STATUS_OK;
}

}  // namespace rxm
