#include "app/forms/Program.h"

#include <QApplication>
#include <QScreen>

#include "app/Lifecycle.h"
#include "app/forms/Mainunit.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"
#include "platform/QtSystem.h"
#include "platform/QtTranslations.h"

namespace rxm {

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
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
  const QScreen* screen = QGuiApplication::primaryScreen();
  env.screenDepthBits = screen ? screen->depth() : 24;
  env.isFirstInstance = lock.Acquire();
  const std::string exe = ProgramFilePath();
  env.programFileTime = LastWriteTime(exe);
  env.installFolderTime = LastWriteTime(exe.substr(0, exe.find_last_of('/')));

  if (!StartUp(ed, env)) return 0;

  std::optional<std::string> commandLinePath;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) commandLinePath = args.at(1).toStdString();

  {
    TMain main(ed, commandLinePath);
    dialogs.SetMainWindow(&main);
    if (!main.Failed()) {
      main.show();
      QApplication::exec();
    }
    main.hide();
    main.Display().Ime().ReleaseIme();
    dialogs.SetMainWindow(nullptr);
  }
  ReleaseWorkBuffers(ed);
  return 0;  // the program ends with exit code 0 however the loop ended
}

}  // namespace rxm
