#include "platform/CupsQueue.h"

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <dlfcn.h>

#include <vector>

namespace rxm {
namespace {

// The printer description functions are deprecated in favour of IPP attributes, which give the margins in
// hundredths of a millimetre only; the description has them exactly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// CUPS and the twenty libraries it pulls in are loaded at the first print, not at every start.
struct Cups {
  decltype(&cupsPrintFile) printFile = nullptr;
  decltype(&cupsGetPPD) getPpd = nullptr;
  decltype(&ppdOpenFile) openPpd = nullptr;
  decltype(&ppdMarkDefaults) markDefaults = nullptr;
  decltype(&ppdPageSize) pageSize = nullptr;
  decltype(&ppdClose) closePpd = nullptr;

  Cups() {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    Load(lib, printFile, "cupsPrintFile");
    Load(lib, getPpd, "cupsGetPPD");
    Load(lib, openPpd, "ppdOpenFile");
    Load(lib, markDefaults, "ppdMarkDefaults");
    Load(lib, pageSize, "ppdPageSize");
    Load(lib, closePpd, "ppdClose");
  }
  template <typename F>
  static void Load(void* lib, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib, name));
  }
  bool HasPpd() const { return getPpd && openPpd && markDefaults && pageSize && closePpd; }
};

#pragma GCC diagnostic pop

const Cups& LoadedCups() {
  static const Cups cups;
  return cups;
}

// CUPS takes the queue's name without an instance.
QByteArray QueueName(const QString& queue) { return queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }

}  // namespace

std::optional<QueueSheet> QueueSheetOf(const QString& queue, const QString& key) {
  const Cups& cups = LoadedCups();
  if (!cups.HasPpd() || queue.isEmpty()) return std::nullopt;
  const char* path = cups.getPpd(QueueName(queue).constData());
  if (!path) return std::nullopt;
  const QByteArray file(path);  // a copy fetched for us, removed once read
  std::optional<QueueSheet> sheet;
  if (ppd_file_t* ppd = cups.openPpd(file.constData())) {
    cups.markDefaults(ppd);
    const QByteArray name = key.toLatin1();
    if (const ppd_size_t* size = cups.pageSize(ppd, key.isEmpty() ? nullptr : name.constData())) {
      sheet = QueueSheet{QString::fromLatin1(size->name),
                         {size->width, size->length, size->left, size->bottom, size->right, size->top}};
    }
    cups.closePpd(ppd);
  }
  QFile::remove(QString::fromLocal8Bit(file));
  return sheet;
}

bool SubmitJob(const QString& queue, const QString& file, const QString& title,
               const QList<QPair<QByteArray, QByteArray>>& options) {
  const Cups& cups = LoadedCups();
  if (!cups.printFile) return false;
  std::vector<cups_option_t> list;
  for (const auto& [name, value] : options) {
    list.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
  }
  const int id = cups.printFile(QueueName(queue).constData(), QFile::encodeName(file).constData(),
                                title.toUtf8().constData(), static_cast<int>(list.size()), list.data());
  return id > 0;
}

}  // namespace rxm
