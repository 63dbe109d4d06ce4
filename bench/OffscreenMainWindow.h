// What the window benchmarks share: the real main window offscreen on a full-size text buffer, file dialogs
// answered with a path, and the Japanese prose corpus (code page 932, CR LF) repeated to a size.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corpus.h"
#include "EditorFixture.h"
#include "Ratios.h"
#include "ScriptedQtShell.h"
#include "app/forms/Mainunit.h"
#include "core/WorkBuffers.h"
#include "files/TextFile.h"
#include "settings/SettingsCodec.h"

namespace rxm::bench {

inline constexpr std::int32_t kFullCapacity = 2097152;  // the full-size text buffer

// Every file dialog is answered with fileAnswer; an empty one cancels as the scripted shell does.
class FileAnswerShell : public test::ScriptedQtShell {
 public:
  std::string fileAnswer;
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override {
    if (fileAnswer.empty()) return ScriptedQtShell::RunFileDialog(dialog, initialName);
    return fileAnswer;
  }
};

// The editor as start-up leaves it, on the default body font, and TMain on it shown offscreen with its
// glyph caches built; the first-paint tasks (the greeting, the recovery offer) are left out.
struct OffscreenMainWindow {
  OffscreenMainWindow() {
    ed = test::MakeEditor(shell, shell, kFullCapacity);
    PutSettingsMagic(ed->record);
    ed->env.settingsFilePath = config.filePath(QStringLiteral("RXMWIN.INI")).toStdString();
    ed->env.defaultFontName = "FixedSys";
    ed->env.defaultFontSize = 14;
    ed->process.firstPaintPending = false;
    ed->work.bufferS = std::make_unique<std::uint8_t[]>(kWorkBufferSSize);
    ed->work.bufferO = std::make_unique<std::uint8_t[]>(kWorkBufferOSize);
    ed->work.imeRequest = std::make_unique<std::uint8_t[]>(kImeRequestSize);
    main = std::make_unique<TMain>(*ed, std::nullopt);
    shell.mainWindow = main.get();
    main->show();
    QApplication::processEvents();
    main->Display().BuildGlyphCaches();
    QApplication::processEvents();
  }
  ~OffscreenMainWindow() {
    shell.mainWindow = nullptr;
    main.reset();
    ed.reset();
  }

  // The text file at path imported through the menu command and painted; false when a box was shown.
  bool Import(const std::string& path) {
    shell.fileAnswer = path;
    OpenTextFile(*ed);
    shell.fileAnswer.clear();
    QApplication::processEvents();
    return shell.boxes.empty();
  }

  QTemporaryDir config;  // holds the settings file
  FileAnswerShell shell;
  std::unique_ptr<Editor> ed;
  std::unique_ptr<TMain> main;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The benchmarks of a bench_ui file, run on the offscreen platform with the application made first.
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunWithRatios(argc, argv);
}

}  // namespace rxm::bench
