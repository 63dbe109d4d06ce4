// The floor of the latency probe: the least a Qt widget on this X server does for the same job.
//
//   floor_widget --size WxH [--strip X,Y,W,H]
//       a window painting a fill; each key fills the strip in the other colour
//   floor_widget --size WxH --pages UTF8_TEXT [--cell PX] [--font-px PX] [--family NAME]
//       PageDown (PageUp) shows the next (previous) 20 x 20 page of the text's characters, shaped once at the start and
//       drawn as glyph runs, with its page number; held, it pages on, one repaint after another, like the editor;
//       with --page-file PATH it writes the page number there at the start and whenever a key's paging ends
//   floor_widget --size WxH --strip X,Y,W,H --pages UTF8_TEXT --move-bytes N
//       Return (BackSpace) moves N bytes of text two bytes up (down), as an edit at the start of a text of that
//       size does, and repaints the strip with the next (previous) page of glyph runs
//   floor_widget --size WxH --first-page UTF8_TEXT [--cell PX] [--font-px PX] [--family NAME]
//       the first of those pages only, read from the text's head: the start of a window that loads a font and
//       draws a page of text with it
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kLines = 20;
constexpr int kCells = 20;
constexpr int kPreparedPages = 32;  // the pages cycle; the page number does not
constexpr int kPairWaitMs = 5;

struct Args {
  QSize size{600, 560};
  QRect strip;
  QString pagesText;
  int preparedPages = kPreparedPages;
  int cell = 23;
  int fontPx = 19;
  QString family = QStringLiteral("IPAGothic");
  qsizetype moveBytes = 0;
  QString pageFile;
};

class FloorWidget : public QWidget {
 public:
  explicit FloorWidget(const Args& a) : args_(a) {
    setWindowTitle(QStringLiteral("rxm-floor"));
    setFixedSize(a.size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!a.pagesText.isEmpty()) Prepare();
    text_.resize(static_cast<size_t>(a.moveBytes) + 2, 0x82);
    WritePage();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(0xFF, 0xFB, 0xF0));
    if (!pages_.empty()) {
      p.setPen(Qt::black);
      p.drawGlyphRun(QPointF(0, 0), pages_[static_cast<size_t>(page_ % args_.preparedPages)]);
      p.drawGlyphRun(QPointF(0, 0), PageNumber());
    } else if (args_.strip.isValid()) {
      p.fillRect(args_.strip & e->rect(), toggled_ ? QColor(0x20, 0x40, 0x80) : QColor(0xC0, 0xD8, 0xC0));
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (args_.moveBytes > 0) {
      const int step = e->key() == Qt::Key_Return ? 1 : e->key() == Qt::Key_Backspace ? -1 : 0;
      if (step == 0) return;
      const size_t n = static_cast<size_t>(args_.moveBytes);
      if (step > 0) std::memmove(text_.data() + 2, text_.data(), n);
      else std::memmove(text_.data(), text_.data() + 2, n);
      Turn(step);
      update(args_.strip);
      return;
    }
    if (pages_.empty()) {
      toggled_ = !toggled_;
      update(args_.strip);
      return;
    }
    const int step = e->key() == Qt::Key_PageDown ? 1 : e->key() == Qt::Key_PageUp ? -1 : 0;
    if (paging_) {
      if (e->timestamp() == releaseTime_) releasedAt_.invalidate();  // the press of a repeat's pair
      return;
    }
    if (step == 0) return;
    if (!e->isAutoRepeat()) {
      Turn(step);
      update();
      WritePage();
      return;
    }
    // The repeating key pages on until it is really released, as the editor's loop does. Qt takes the
    // release of a repeat's release and press pair for a real one when the loop reads the queue between the
    // two, so a release only counts when no press of the same time follows within a few milliseconds.
    paging_ = true;
    releasedAt_.invalidate();
    while (!releasedAt_.isValid() || releasedAt_.elapsed() < kPairWaitMs) {
      Turn(step);
      repaint();
      QCoreApplication::processEvents();
    }
    paging_ = false;
    update();
    WritePage();
  }

  void keyReleaseEvent(QKeyEvent* e) override {
    if (!paging_) return;
    releaseTime_ = e->timestamp();
    releasedAt_.start();
  }

 private:
  void Prepare() {
    QFile file(args_.pagesText);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "floor_widget: cannot read %s\n", qPrintable(args_.pagesText));
      std::exit(1);
    }
    QString chars;
    // Line by line, so that no character is cut; with one page to draw only as many lines as it needs.
    const qsizetype wanted = args_.preparedPages == 1 ? kLines * kCells : -1;
    while ((wanted < 0 || chars.size() < wanted) && !file.atEnd()) {
      for (const QChar c : QString::fromUtf8(file.readLine()))
        if (c.unicode() >= 0x3000 && !c.isSurrogate()) chars += c;  // the page of Japanese prose
    }
    QFont font(args_.family);
    font.setPixelSize(args_.fontPx);
    raw_ = QRawFont::fromFont(font);
    const int right = args_.cell * (kLines + 1);
    const qreal ascent = raw_.ascent();
    for (int n = 0; n < args_.preparedPages; ++n) {
      const QString text =
          chars.mid((n * kLines * kCells) % std::max<qsizetype>(1, chars.size() - kLines * kCells), kLines * kCells);
      QGlyphRun run;
      run.setRawFont(raw_);
      run.setGlyphIndexes(raw_.glyphIndexesForString(text));
      QList<QPointF> at;
      for (int i = 0; i < run.glyphIndexes().size(); ++i) {
        const int line = i / kCells, cell = i % kCells;
        at.append(QPointF(right - (line + 1) * args_.cell + 2, args_.cell * (cell + 1) + ascent - 2));
      }
      run.setPositions(at);
      pages_.push_back(run);
    }
    digits_ = raw_.glyphIndexesForString(QStringLiteral("0123456789"));
  }

  void Turn(int step) { page_ = std::max(0, page_ + step); }

  // The page number shown, for the probe's count of the pages reached; outside the paging loop.
  void WritePage() const {
    if (args_.pageFile.isEmpty()) return;
    QFile out(args_.pageFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    out.write(QByteArray::number(page_ + 1) + '\n');
  }

  QGlyphRun PageNumber() const {
    QList<quint32> ids;
    QList<QPointF> at;
    const int width = args_.fontPx / 2 + 1;
    const int x = args_.size.width() / 2 - 2 * width;
    for (int i = 0, n = page_ + 1, div = 1000; i < 4; ++i, div /= 10) {
      ids.append(digits_[(n / div) % 10]);
      at.append(QPointF(x + i * width, args_.size.height() - 24));
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(ids);
    run.setPositions(at);
    return run;
  }

  Args args_;
  QRawFont raw_;
  std::vector<QGlyphRun> pages_;
  QList<quint32> digits_;
  std::vector<unsigned char> text_;
  int page_ = 0;
  bool toggled_ = false;
  bool paging_ = false;
  QElapsedTimer releasedAt_;
  quint64 releaseTime_ = 0;
};

Args Parse(const QStringList& argv) {
  Args a;
  for (int i = 1; i + 1 < argv.size(); i += 2) {
    const QString& k = argv[i];
    const QStringList v = argv[i + 1].split(QRegularExpression(QStringLiteral("[x,]")));
    if (k == QLatin1String("--size") && v.size() == 2) {
      a.size = QSize(v[0].toInt(), v[1].toInt());
    } else if (k == QLatin1String("--strip") && v.size() == 4) {
      a.strip = QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    } else if (k == QLatin1String("--pages")) {
      a.pagesText = argv[i + 1];
    } else if (k == QLatin1String("--first-page")) {
      a.pagesText = argv[i + 1];
      a.preparedPages = 1;
    } else if (k == QLatin1String("--cell")) {
      a.cell = argv[i + 1].toInt();
    } else if (k == QLatin1String("--font-px")) {
      a.fontPx = argv[i + 1].toInt();
    } else if (k == QLatin1String("--family")) {
      a.family = argv[i + 1];
    } else if (k == QLatin1String("--page-file")) {
      a.pageFile = argv[i + 1];
    } else if (k == QLatin1String("--move-bytes")) {
      a.moveBytes = argv[i + 1].toLongLong();
    } else {
      std::fprintf(stderr, "floor_widget: bad option %s\n", qPrintable(k));
      std::exit(2);
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWidget w(Parse(QCoreApplication::arguments()));
  // Centred, as the editor places itself.
  w.move(w.screen()->geometry().center() - w.rect().center());
  w.show();
  return QApplication::exec();
}
