#include "app/forms/Program.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Lifecycle.h"
#include "app/RecoveryCopies.h"
#include "app/forms/Ending.h"
#include "app/forms/EpubExport.h"
#include "app/forms/Mainunit.h"
#include "app/forms/Opening.h"
#include "app/forms/PdfExport.h"
#include "app/forms/QtDialogs.h"
#include "app/forms/RecoveryTimer.h"
#include "core/Cp932.h"
#include "core/InstanceLock.h"
#include "platform/DisplayGuard.h"
#include "platform/Paths.h"
#include "platform/QtSystem.h"
#include "platform/QtTranslations.h"
#include "platform/WarmStart.h"

namespace rxm {

int RunProgram(int argc, char** argv) {
  // The code page tables are made while the toolkit starts; the first conversion waits for them if it must.
  const std::jthread tables(PrepareCp932Tables);
  // The command line's PDF export and help run without a window.
  const PdfCommandLine pdf = ParsePdfCommandLine(std::vector<std::string>(argv, argv + argc));
  if (!pdf.error.empty()) {
    std::fprintf(stderr, "rxmwin: %s\n%s", pdf.error.c_str(), PdfUsage().c_str());
    return 2;
  }
  if (pdf.help) {
    std::fputs(PdfUsage().c_str(), stdout);
    std::fputs(EpubUsage().c_str(), stdout);
    return 0;
  }
  if (pdf.version) {
    std::fputs(kVersionLine, stdout);
    return 0;
  }
  if (pdf.pdf) return RunPdfExport(argc, argv, pdf.request);

  // A start that cannot reach a display ends in the guard with one line, not in Qt's abort.
  std::optional<DisplayGuard> guard(std::in_place);
  QApplication app(argc, argv);
  guard.reset();
  const WarmStart warm;
  QApplication::setApplicationName(QStringLiteral("rxmwin"));
  // Only the main window's accepted close ends the loop, whatever tool windows are still shown.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallJapaneseTranslations(app);  // without them Qt's dialogs speak English, which is no failure

  QtDialogs dialogs;
  QtSystem system;
  Editor ed(dialogs, system);
  InstanceLock lock;

  StartupEnvironment env;
  env.configDir = ConfigDirectory();
  env.stateDir = StateDirectory().value_or("");
  const QScreen* screen = QGuiApplication::primaryScreen();
  env.screenDepthBits = screen ? screen->depth() : 24;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  env.isFirstInstance = lock.Acquire(runtime && *runtime == '/' ? runtime : "");
  if (!lock.Refusal().empty()) std::fprintf(stderr, "%s\n", lock.Refusal().c_str());
  const std::string exe = ProgramFilePath();
  env.programFileTime = LastWriteTime(exe);
  env.installFolderTime = LastWriteTime(exe.substr(0, exe.find_last_of('/')));
  QPointer<QWidget> splash;  // released at once, gone when the message loop first runs
  env.showSplash = [&] { splash = ShowSplash(system); };

  if (!StartUp(ed, env)) {
    delete splash.data();
    return 0;
  }
  const std::unique_ptr<RecoveryWriter> recovery = StartRecovery(ed);

  std::optional<std::string> commandLinePath;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) commandLinePath = args.at(1).toStdString();

  {
    TMain main(ed, commandLinePath);
    dialogs.SetMainWindow(&main);
    dialogs.SetPrintForms([&main] { return &main.Print(); });
    if (!main.Failed()) {
      main.show();
      RecoveryTimer recoveryTimer(ed);
      QApplication::exec();
    }
    main.HideToolWindows();
    main.hide();
    delete splash.data();  // still there when the loop never ran
    if (ed.process.isFirstInstance) ShowFarewell(ed, "おつかれさまでした");
    main.Display().Ime().ReleaseIme();
    dialogs.SetPrintForms({});
    dialogs.SetMainWindow(nullptr);
  }
  EndRecovery(ed);  // a normal end, however the loop ended: no copy is left behind
  ReleaseWorkBuffers(ed);
  return 0;  // the program ends with exit code 0 however the loop ended
}

}  // namespace rxm
