// Key-to-pixels latency of a real X client, as a writer sees it: keys go in through XTest, the window's
// pixels are read back through MIT-SHM until they change.
//
//   xprobe find  --pid P | --name TITLE                 the window's id and its client area
//   xprobe key   WINDOW --key K [--undo U] ...          latency of one key (and of U, which undoes it)
//   xprobe hold  WINDOW --key K [--undo U] ...          pages a second while K is held (then U as long);
//                [--page-cmd CMD]                       CMD prints the page the window shows, read around each hold
//   xprobe keys  --keys K1,MOD+K2,... [--gap-ms MS]     types keys into whatever has the focus, MS apart
//   xprobe start [--name TITLE] [--dump DIR] -- PROGRAM ARGS...  time from fork to the first stable frame
//
// WINDOW is --pid P and/or --name TITLE. Every figure goes to stdout as "name=value" words.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void SleepMs(double ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "xprobe: %s\n", what);
  std::exit(1);
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Options {
  std::string command;
  long pid = 0;
  std::string name;
  std::string key, undo;
  int rounds = 200;
  double settleMs = 40;
  double timeoutMs = 1000;
  double pollUs = 0;
  double holdMs = 2000;
  double observeMs = 1500;
  int regionW = 64, regionH = 64;
  double hint[4] = {0, 0, 1, 1};  // where the watched pixels may lie, as shares of the window
  int steps = 4;
  std::string dump;  // start: a folder for the frames up to the stable one
  std::string pageCmd;  // hold: a shell command printing the page number shown
  std::string keys;     // keys: the keys to type
  double gapMs = 400;
  std::vector<char*> program;
};

// X errors (a window that went away, a read outside a resized window) are counted, not fatal.
int g_xErrors = 0;
int CountError(Display*, XErrorEvent*) {
  ++g_xErrors;
  return 0;
}

// --- Finding the window ---

std::string WindowName(Display* d, Window w) {
  static const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long n, rest;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &n, &rest, &data) == Success && data) {
    name.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
    return name;
  }
  char* legacy = nullptr;
  if (XFetchName(d, w, &legacy) && legacy) {
    name = legacy;
    XFree(legacy);
  }
  return name;
}

long WindowPid(Display* d, Window w) {
  static const Atom netPid = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long n, rest;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(d, w, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &rest, &data) == Success && data) {
    if (n == 1 && format == 32) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

// The largest viewable window that matches, looking one level into window-manager frames.
Window FindWindow(Display* d, long pid, const std::string& name) {
  Window best = 0;
  long bestArea = 0;
  auto consider = [&](Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
    if (pid && WindowPid(d, w) != pid) return false;
    if (!name.empty() && WindowName(d, w) != name) return false;
    if (!pid && name.empty()) return false;
    const long area = static_cast<long>(a.width) * a.height;
    if (area > bestArea) best = w, bestArea = area;
    return true;
  };
  Window root = DefaultRootWindow(d), parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 0;
  for (unsigned i = 0; i < n; ++i) {
    if (consider(kids[i])) continue;
    Window r2, p2, *inner = nullptr;
    unsigned m = 0;
    if (XQueryTree(d, kids[i], &r2, &p2, &inner, &m)) {
      for (unsigned j = 0; j < m; ++j) consider(inner[j]);
      if (inner) XFree(inner);
    }
  }
  if (kids) XFree(kids);
  return best;
}

Window WaitWindow(Display* d, const Options& o, double limitMs) {
  const double end = NowMs() + limitMs;
  for (;;) {
    const Window w = FindWindow(d, o.pid, o.name);
    if (w) return w;
    if (NowMs() > end) Die("the window did not appear");
    SleepMs(1);
  }
}

// --- Reading pixels ---

// One shared-memory image of a fixed size, read from a window at a given place.
class Grabber {
 public:
  Grabber(Display* d, Window w, int width, int height) : d_(d), w_(w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) Die("no window attributes");
    img_ = XShmCreateImage(d, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shm_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!img_) Die("XShmCreateImage failed");
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img_->bytes_per_line) * height, IPC_CREAT | 0600);
    if (shm_.shmid < 0) Die("shmget failed");
    shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    if (!XShmAttach(d, &shm_)) Die("XShmAttach failed");
    XSync(d, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
  }
  ~Grabber() {
    XShmDetach(d_, &shm_);
    XDestroyImage(img_);
    shmdt(shm_.shmaddr);
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  // Reads the image at (x, y) of the window; false when the server refused.
  bool Grab(int x, int y) { return XShmGetImage(d_, w_, img_, x, y, AllPlanes) != 0; }
  int Width() const { return img_->width; }
  int Height() const { return img_->height; }
  std::uint32_t Pixel(int x, int y) const {
    return *reinterpret_cast<const std::uint32_t*>(img_->data + static_cast<size_t>(y) * img_->bytes_per_line +
                                                   4 * static_cast<size_t>(x)) &
           0xFFFFFFu;
  }
  // The pixels as a tight array, one 32-bit word each.
  std::vector<std::uint32_t> Copy() const {
    std::vector<std::uint32_t> out(static_cast<size_t>(Width()) * Height());
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) out[static_cast<size_t>(y) * Width() + x] = Pixel(x, y);
    return out;
  }

 private:
  Display* d_;
  Window w_;
  XImage* img_ = nullptr;
  XShmSegmentInfo shm_{};
};

using Frame = std::vector<std::uint32_t>;
using Mask = std::vector<std::uint8_t>;

// Pixels that change while nobody types (the caret's blink), watched for a while.
void AddNoise(Grabber& g, Mask& noise, double ms) {
  g.Grab(0, 0);
  const Frame first = g.Copy();
  const double end = NowMs() + ms;
  while (NowMs() < end) {
    SleepMs(5);
    g.Grab(0, 0);
    const Frame now = g.Copy();
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i] != first[i]) noise[i] = 1;
  }
}

struct Size {
  int w, h;
};

Size Geometry(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) Die("no window attributes");
  return {a.width, a.height};
}

// The place of at most rw x rh pixels within the hint holding the most changed pixels and no noisy one.
Rect DensestRegion(const Mask& changed, const Mask& noise, int w, int h, const Options& o) {
  const int x0 = static_cast<int>(o.hint[0] * w), y0 = static_cast<int>(o.hint[1] * h);
  const int x1 = std::max(x0 + 1, static_cast<int>(o.hint[2] * w)),
            y1 = std::max(y0 + 1, static_cast<int>(o.hint[3] * h));
  // Summed-area tables of the changed and the noisy pixels inside the hint.
  std::vector<long> sc(static_cast<size_t>(w + 1) * (h + 1)), sn(sc.size());
  auto at = [&](std::vector<long>& s, int x, int y) -> long& { return s[static_cast<size_t>(y) * (w + 1) + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      at(sc, x + 1, y + 1) = (inside && changed[i]) + at(sc, x, y + 1) + at(sc, x + 1, y) - at(sc, x, y);
      at(sn, x + 1, y + 1) = noise[i] + at(sn, x, y + 1) + at(sn, x + 1, y) - at(sn, x, y);
    }
  const int rw = std::min(o.regionW, x1 - x0), rh = std::min(o.regionH, y1 - y0);
  auto sum = [&](std::vector<long>& s, int x, int y) {
    return at(s, x + rw, y + rh) - at(s, x, y + rh) - at(s, x + rw, y) + at(s, x, y);
  };
  Rect best;
  long bestCount = 0;
  for (int y = y0; y + rh <= y1; y += 2)
    for (int x = x0; x + rw <= x1; x += 2) {
      if (sum(sn, x, y) != 0) continue;
      const long c = sum(sc, x, y);
      if (c > bestCount) bestCount = c, best = {x, y, rw, rh};
    }
  if (bestCount == 0) Die("no pixels change where they may be watched (see --hint)");
  return best;
}

Rect BoundingBox(const Mask& m, int w, int h) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m[static_cast<size_t>(y) * w + x])
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// --- Keys ---

KeyCode Code(Display* d, const std::string& name) {
  const KeySym sym = XStringToKeysym(name.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (!code) Die(("no key named " + name).c_str());
  return code;
}

void Press(Display* d, KeyCode k) {
  XTestFakeKeyEvent(d, k, True, CurrentTime);
  XSync(d, False);
}
void Release(Display* d, KeyCode k) {
  XTestFakeKeyEvent(d, k, False, CurrentTime);
  XSync(d, False);
}
void Tap(Display* d, KeyCode k) {
  XTestFakeKeyEvent(d, k, True, CurrentTime);
  XTestFakeKeyEvent(d, k, False, CurrentTime);
  XSync(d, False);
}

// Keys reach the window whatever the window manager does; the pointer stays out of the way.
void Focus(Display* d, Window w) {
  const Screen* s = DefaultScreenOfDisplay(d);
  XTestFakeMotionEvent(d, DefaultScreen(d), s->width - 1, s->height - 1, CurrentTime);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  SleepMs(100);
}

// The window found and focused, a reader of all of it, and the pixels that change while nobody types.
struct Target {
  Target(Display* d, const Options& o)
      : w(WaitWindow(d, o, 20000)),
        win(Geometry(d, w)),
        full(d, w, win.w, win.h),
        noise(static_cast<size_t>(win.w) * win.h) {
    Focus(d, w);
    AddNoise(full, noise, 1200);
  }
  Window w;
  Size win;
  Grabber full;
  Mask noise;
};

// --- Figures ---

struct Stats {
  double median = 0, p90 = 0, mean = 0, min = 0, max = 0;
};

Stats Summarise(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  const auto q = [&](double p) {
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
  };
  s.median = q(0.5);
  s.p90 = q(0.9);
  s.min = v.front();
  s.max = v.back();
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  return s;
}

void PrintStats(const char* what, const std::vector<double>& v, int timeouts) {
  const Stats s = Summarise(v);
  std::printf("%s n=%zu median=%.3f p90=%.3f mean=%.3f min=%.3f max=%.3f timeouts=%d\n", what, v.size(), s.median,
              s.p90, s.mean, s.min, s.max, timeouts);
}

// --- Watching a region ---

class Watch {
 public:
  Watch(Display* d, Window w, const Rect& r, const Mask& noise, int windowW) : g_(d, w, r.w, r.h), r_(r) {
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) quiet_.push_back(!noise[static_cast<size_t>(r.y + y) * windowW + r.x + x]);
  }
  void Take() { ref_ = Read(); }
  Frame Read() {
    g_.Grab(r_.x, r_.y);
    return g_.Copy();
  }
  bool Differs(const Frame& a, const Frame& b) const {
    for (size_t i = 0; i < a.size(); ++i)
      if (quiet_[i] && a[i] != b[i]) return true;
    return false;
  }
  // Polls until the region leaves the reference; the time it did, or a negative value at the limit.
  double UntilChange(double limitAt, double pollUs, Frame* now = nullptr) {
    for (;;) {
      Frame f = Read();
      const double t = NowMs();
      if (Differs(f, ref_)) {
        if (now) *now = std::move(f);
        return t;
      }
      if (t > limitAt) return -1;
      if (pollUs > 0) SleepMs(pollUs / 1e3);
    }
  }
  // Waits until the region has stayed the same for ms; it becomes the reference.
  void Settle(double ms) {
    Frame last = Read();
    double since = NowMs();
    const double limit = since + 2000;
    while (NowMs() - since < ms && NowMs() < limit) {
      SleepMs(1);
      Frame f = Read();
      if (Differs(f, last)) last = std::move(f), since = NowMs();
    }
    ref_ = std::move(last);
  }
  Frame& Ref() { return ref_; }

 private:
  Grabber g_;
  Rect r_;
  std::vector<std::uint8_t> quiet_;
  Frame ref_;
};

// --- Commands ---

int FindCommand(Display* d, const Options& o) {
  const Window w = WaitWindow(d, o, 20000);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Window child;
  int rx = 0, ry = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
  std::printf("window=0x%lx x=%d y=%d w=%d h=%d\n", w, rx, ry, a.width, a.height);
  return 0;
}

// Calibrates where one key changes the window, then times that key (and its undoing key) round after round.
int KeyCommand(Display* d, const Options& o) {
  Target t(d, o);
  const KeyCode key = Code(d, o.key);
  const KeyCode undo = o.undo.empty() ? 0 : Code(d, o.undo);
  t.full.Grab(0, 0);
  const Frame before = t.full.Copy();
  Tap(d, key);
  SleepMs(400);
  t.full.Grab(0, 0);
  const Frame after = t.full.Copy();
  AddNoise(t.full, t.noise, 1200);
  if (undo) {
    Tap(d, undo);
    SleepMs(400);
    AddNoise(t.full, t.noise, 1200);
  }
  Mask changed(t.noise.size());
  for (size_t i = 0; i < changed.size(); ++i) changed[i] = before[i] != after[i] && !t.noise[i];
  const Rect box = BoundingBox(changed, t.win.w, t.win.h);
  if (box.w == 0) Die("the key changed no pixels");
  const Rect r = DensestRegion(changed, t.noise, t.win.w, t.win.h, o);
  std::printf("changed x=%d y=%d w=%d h=%d\nwatched x=%d y=%d w=%d h=%d\n", box.x, box.y, box.w, box.h, r.x, r.y, r.w,
              r.h);

  Watch watch(d, t.w, r, t.noise, t.win.w);
  std::vector<double> keyMs, undoMs;
  int keyTimeouts = 0, undoTimeouts = 0;
  const auto once = [&](KeyCode k, std::vector<double>& out, int& timeouts) {
    watch.Settle(o.settleMs);
    const double t0 = NowMs();
    Tap(d, k);
    const double t1 = watch.UntilChange(t0 + o.timeoutMs, o.pollUs);
    if (t1 < 0) {
      ++timeouts;
    } else {
      out.push_back(t1 - t0);
    }
  };
  for (int i = 0; i < o.rounds; ++i) {
    once(key, keyMs, keyTimeouts);
    if (undo) once(undo, undoMs, undoTimeouts);
  }
  PrintStats(("key=" + o.key).c_str(), keyMs, keyTimeouts);
  if (undo) PrintStats(("undo=" + o.undo).c_str(), undoMs, undoTimeouts);
  std::printf("xerrors=%d\n", g_xErrors);
  return 0;
}

// Holds a key down and counts the changes of a region that changes on every page (the page number).
int HoldCommand(Display* d, const Options& o) {
  Target t(d, o);
  const KeyCode key = Code(d, o.key);

  // Pixels that change on every single step of the key.
  Mask always(t.noise.size(), 1);
  t.full.Grab(0, 0);
  Frame last = t.full.Copy();
  for (int s = 0; s < o.steps; ++s) {
    Tap(d, key);
    SleepMs(400);
    t.full.Grab(0, 0);
    Frame now = t.full.Copy();
    for (size_t i = 0; i < now.size(); ++i) always[i] = always[i] && now[i] != last[i] && !t.noise[i];
    last = std::move(now);
  }
  const Rect r = DensestRegion(always, t.noise, t.win.w, t.win.h, o);
  std::printf("watched x=%d y=%d w=%d h=%d\n", r.x, r.y, r.w, r.h);

  unsigned repeatDelay = 660, repeatInterval = 40;
  XkbGetAutoRepeatRate(d, XkbUseCoreKbd, &repeatDelay, &repeatInterval);
  Watch watch(d, t.w, r, t.noise, t.win.w);
  // The page shown, when a command can tell it; -1 otherwise.
  const auto pageShown = [&]() -> long {
    if (o.pageCmd.empty()) return -1;
    FILE* p = popen(o.pageCmd.c_str(), "r");
    if (!p) Die("cannot run the page command");
    long page = -1;
    if (std::fscanf(p, "%ld", &page) != 1) page = -1;
    if (pclose(p) != 0 || page < 0) Die("the page command told no page");
    Focus(d, t.w);  // a window the command opened on the way may have taken the focus along when it closed
    return page;
  };
  long page = pageShown();
  // Holds k for the hold time; the frames seen a second from the first page after the server began to repeat
  // it, and (with a page command) the pages reached a second from the repeat's start to the last change.
  const auto holdOnce = [&](KeyCode k, long& pages, int& stalls, std::vector<double>& reachedRates, long& reached) {
    watch.Settle(300);
    std::vector<double> changes;
    const double t0 = NowMs();
    Press(d, k);
    for (;;) {
      Frame now;
      const double t = watch.UntilChange(t0 + o.holdMs, o.pollUs, &now);
      if (t < 0) break;
      changes.push_back(t);
      watch.Ref() = std::move(now);
    }
    Release(d, k);
    std::vector<double> held;
    for (double t : changes)
      if (t > t0 + repeatDelay) held.push_back(t);
    const double span = held.size() >= 2 ? held.back() - held.front() : 0;
    pages += static_cast<long>(changes.size());
    // A gap as long as the server's repeat interval: the loop ended early and single presses go on.
    double longest = 0;
    for (size_t i = 1; i < held.size(); ++i) {
      stalls += held[i] - held[i - 1] > 0.5 * repeatInterval;
      longest = std::max(longest, held[i] - held[i - 1]);
    }
    SleepMs(500);  // the full repaint after the release
    // The pages the repeat turned: all the round reached but the single press's, seen before the repeat.
    const long before = page;
    page = pageShown();
    const long turned =
        page >= 0 ? std::max(0L, std::labs(page - before) - static_cast<long>(changes.size() - held.size())) : -1;
    const double repeating = held.empty() ? 0 : held.back() - (t0 + repeatDelay);
    if (turned >= 0) {
      reached += turned;
      reachedRates.push_back(repeating > 0 ? static_cast<double>(turned) / repeating * 1e3 : 0.0);
    }
    std::printf("round key=%s frames=%zu span_ms=%.1f longest_gap_ms=%.2f page=%ld repeat_turned=%ld\n",
                XKeysymToString(XkbKeycodeToKeysym(d, k, 0, 0)), held.size(), span, longest, page, turned);
    return span > 0 ? static_cast<double>(held.size() - 1) / span * 1e3 : 0.0;
  };
  const KeyCode back = o.undo.empty() ? 0 : Code(d, o.undo);
  std::vector<double> rates, backRates, reachedRates, backReachedRates;
  long pages = 0, backPages = 0, reached = 0, backReached = 0;
  int stalls = 0, backStalls = 0;
  for (int round = 0; round < o.rounds; ++round) {
    rates.push_back(holdOnce(key, pages, stalls, reachedRates, reached));
    // Back as far again, so that the rounds stay clear of the text's end.
    if (back) backRates.push_back(holdOnce(back, backPages, backStalls, backReachedRates, backReached));
  }
  // median: frames seen a second; reached_median: pages reached a second (-1 without a page command).
  const auto print = [&](const std::string& name, const std::vector<double>& v, long n, int gaps,
                         const std::vector<double>& r, long turned) {
    const Stats s = Summarise(v);
    const double reachedMedian = r.empty() ? -1 : Summarise(r).median;
    std::printf(
        "hold=%s rounds=%zu median=%.1f min=%.1f max=%.1f frames=%ld stalls=%d repeat_delay_ms=%u "
        "reached_median=%.1f reached=%ld\n",
        name.c_str(), v.size(), s.median, s.min, s.max, n, gaps, repeatDelay, reachedMedian, r.empty() ? -1 : turned);
  };
  print(o.key, rates, pages, stalls, reachedRates, reached);
  if (back) print(o.undo, backRates, backPages, backStalls, backReachedRates, backReached);
  std::printf("xerrors=%d\n", g_xErrors);
  return 0;
}

// Types the keys of a comma-separated list, each one or more key names joined by + (the last one tapped
// while the others are held), o.gapMs apart.
int KeysCommand(Display* d, const Options& o) {
  std::string rest = o.keys;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string chord = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    std::vector<KeyCode> held;
    for (size_t plus; (plus = chord.find('+')) != std::string::npos; chord = chord.substr(plus + 1))
      held.push_back(Code(d, chord.substr(0, plus)));
    for (const KeyCode k : held) Press(d, k);
    Tap(d, Code(d, chord));
    for (auto k = held.rbegin(); k != held.rend(); ++k) Release(d, *k);
    SleepMs(o.gapMs);
  }
  return 0;
}

// True when two frames differ at most within a box the size of a caret: a blink, not another picture.
bool WithinCaret(const Frame& a, const Frame& b, const Size& size) {
  constexpr int kCaretBox = 48;  // pixels; a cell is about half of it
  int x0 = size.w, y0 = size.h, x1 = -1, y1 = -1;
  for (int y = 0; y < size.h; ++y)
    for (int x = 0; x < size.w; ++x) {
      const size_t i = static_cast<size_t>(y) * size.w + x;
      if (a[i] == b[i]) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      if (x1 - x0 >= kCaretBox || y1 - y0 >= kCaretBox) return false;
    }
  return true;
}

// A frame as a binary PPM, for a look at what was counted.
void WritePpm(const std::string& path, const Frame& f, const Size& size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) Die(("cannot write " + path).c_str());
  std::fprintf(out, "P6\n%d %d\n255\n", size.w, size.h);
  for (const std::uint32_t p : f) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
}

// Starts the program and times its window until it shows what it shows at the end of the look, give or take
// a blinking caret.
int StartCommand(Display* d, Options o) {
  if (o.program.empty()) Die("start needs -- PROGRAM [ARGS]");
  o.program.push_back(nullptr);
  const double t0 = NowMs();
  const pid_t child = fork();
  if (child < 0) Die("fork failed");
  if (child == 0) {
    execvp(o.program[0], o.program.data());
    std::perror("xprobe: exec");
    _exit(127);
  }
  o.pid = child;
  Window w = 0;
  const double limit = t0 + 20000;
  while (!w) {
    if (NowMs() > limit) {
      kill(child, SIGTERM);
      Die("the window did not appear");
    }
    w = FindWindow(d, o.pid, o.name);
    if (!w) SleepMs(0.5);
  }
  const double mapped = NowMs();
  const Size win = Geometry(d, w);
  struct Shot {
    double t;
    Frame f;
  };
  std::deque<Shot> shots;  // every distinct frame, the newest kept when there are too many
  {
    Grabber full(d, w, win.w, win.h);
    Frame last;
    const double end = t0 + o.observeMs;
    while (NowMs() < end) {
      if (!full.Grab(0, 0)) {
        SleepMs(1);
        continue;
      }
      const double t = NowMs();
      Frame f = full.Copy();
      if (f != last) {
        last = f;
        shots.push_back({t, std::move(f)});
        if (shots.size() > 256) shots.pop_front();
      }
    }
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  if (shots.empty()) Die("no frame was read");

  // The first frame from which on every frame is the final one but for the caret.
  const Frame& final = shots.back().f;
  const auto differs = [&](const Frame& a, const Frame& b) { return !WithinCaret(a, b, win); };
  size_t first = shots.size() - 1;
  while (first > 0 && !differs(shots[first - 1].f, final)) --first;
  int frames = 1;  // distinct pictures up to the stable one: a changed page, not a caret's blink
  for (size_t i = 1; i <= first; ++i) frames += differs(shots[i].f, shots[i - 1].f);
  std::printf("start mapped_ms=%.1f first_page_ms=%.1f frames=%d w=%d h=%d\n", mapped - t0, shots[first].t - t0, frames,
              win.w, win.h);
  if (!o.dump.empty()) {
    for (size_t i = 0; i <= first; ++i) WritePpm(o.dump + "/frame" + std::to_string(i) + ".ppm", shots[i].f, win);
  }
  return 0;
}

double Number(const char* s) {
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (!end || *end) Die((std::string("not a number: ") + s).c_str());
  return v;
}

Options Parse(int argc, char** argv) {
  if (argc < 2) Die("usage: xprobe find|key|hold|keys|start [options] (see the source's head)");
  Options o;
  o.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      for (++i; i < argc; ++i) o.program.push_back(argv[i]);
      break;
    }
    if (i + 1 >= argc) Die(("missing value of " + a).c_str());
    const char* v = argv[++i];
    if (a == "--pid")
      o.pid = static_cast<long>(Number(v));
    else if (a == "--name")
      o.name = v;
    else if (a == "--key")
      o.key = v;
    else if (a == "--undo")
      o.undo = v;
    else if (a == "--rounds")
      o.rounds = static_cast<int>(Number(v));
    else if (a == "--settle-ms")
      o.settleMs = Number(v);
    else if (a == "--timeout-ms")
      o.timeoutMs = Number(v);
    else if (a == "--poll-us")
      o.pollUs = Number(v);
    else if (a == "--hold-ms")
      o.holdMs = Number(v);
    else if (a == "--observe-ms")
      o.observeMs = Number(v);
    else if (a == "--dump")
      o.dump = v;
    else if (a == "--page-cmd")
      o.pageCmd = v;
    else if (a == "--keys")
      o.keys = v;
    else if (a == "--gap-ms")
      o.gapMs = Number(v);
    else if (a == "--steps")
      o.steps = static_cast<int>(Number(v));
    else if (a == "--region") {
      if (std::sscanf(v, "%dx%d", &o.regionW, &o.regionH) != 2) Die("--region wants WxH");
    } else if (a == "--hint") {
      if (std::sscanf(v, "%lf,%lf,%lf,%lf", &o.hint[0], &o.hint[1], &o.hint[2], &o.hint[3]) != 4)
        Die("--hint wants x0,y0,x1,y1 as shares of the window");
    } else {
      Die(("unknown option " + a).c_str());
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  Display* d = XOpenDisplay(nullptr);
  if (!d) Die("cannot open the display");
  XSetErrorHandler(CountError);
  int major, minor;
  Bool pixmaps;
  if (!XShmQueryVersion(d, &major, &minor, &pixmaps)) Die("the server has no MIT-SHM");
  int ev, er;
  if (!XTestQueryExtension(d, &ev, &er, &major, &minor)) Die("the server has no XTEST");
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (o.command == "find") return FindCommand(d, o);
  if (o.command == "key") return KeyCommand(d, o);
  if (o.command == "hold") return HoldCommand(d, o);
  if (o.command == "start") return StartCommand(d, o);
  if (o.command == "keys") return KeysCommand(d, o);
  Die("the command is find, key, hold, keys or start");
}
