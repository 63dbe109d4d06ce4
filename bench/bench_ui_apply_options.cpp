// Cost of applying new options to the running editor: from the OK button to the repainted page, with a
// new font size and grid each time (the geometry, both glyph caches, the font cache over the text).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "EditorFixture.h"
#include "OffscreenMainWindow.h"
#include "ScriptedQtShell.h"
#include "app/forms/Mainunit.h"
#include "core/Cp932.h"
#include "render/PagePainter.h"
#include "settings/OptionValues.h"
#include "settings/Options.h"

namespace {

// The dialog's OK with the font size and the grid alternating between two settings.
class AlternatingShell : public rxm::test::ScriptedQtShell {
 public:
  bool RunOptions(rxm::Editor&, rxm::OptionValues& v) override {
    flip_ = !flip_;
    v.bodyFont.size = flip_ ? 18 : 14;
    v.grid.cells.value = flip_ ? 24 : 20;
    v.grid.lines.value = flip_ ? 16 : 20;
    return true;
  }

 private:
  bool flip_ = false;
};

// About 100 KB of Japanese prose with many distinct characters, for the font cache to warm.
std::string Prose() {
  const std::string line =
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で泣いていた事だけは"
      "記憶している。";
  std::string text;
  while (text.size() < 100000) text += line + "\r\n";
  return rxm::Utf8ToCp932(text).bytes;
}

void BM_ApplyOptionsToRepaintedPage(benchmark::State& state) {
  QTemporaryDir config;
  AlternatingShell shell;
  auto ed = rxm::test::MakeEditor(shell, shell, 2097152);
  ed->env.settingsFilePath = config.filePath(QStringLiteral("RXMWIN.INI")).toStdString();
  ed->env.defaultFontName = "FixedSys";
  ed->env.defaultFontSize = 14;
  ed->process.firstPaintPending = false;
  std::string cells = Prose();
  cells.resize(cells.size() & ~std::size_t{1});
  rxm::test::SetText(*ed, cells);
  rxm::TMain main(*ed, std::nullopt);
  main.show();
  QApplication::processEvents();
  for (auto _ : state) {
    rxm::ApplyOptions(*ed);
    main.Page()->repaint();
  }
  main.hide();
}
BENCHMARK(BM_ApplyOptionsToRepaintedPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
