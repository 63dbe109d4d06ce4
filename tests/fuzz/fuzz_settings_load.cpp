// Any bytes as the settings file at start-up: at most one of the load's warnings, every applied value in
// range, and what a save then writes is read back as the same settings.
#include <string>

#include "FuzzFile.h"
#include "settings/SettingsFile.h"

namespace {

using rxm::fuzz::Check;

// An editor as start-up leaves it before the main window loads the settings file at path.
std::unique_ptr<rxm::Editor> StartedEditor(rxm::test::TestShell& shell, const std::string& path) {
  auto ed = rxm::test::MakeEditor(shell, 4096);
  rxm::PutSettingsMagic(ed->record);
  ed->env.settingsFilePath = path;
  rxm::ResetSettings(*ed);
  rxm::ClearDocumentFields(*ed);
  ed->settings.bodyFont = {"FixedSys", 0, 14, 0};
  return ed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = rxm::fuzz::WriteInput("RXMWIN.INI", data, size);
  rxm::test::TestShell shell;
  auto ed = StartedEditor(shell, path);
  const bool loaded = rxm::LoadSettingsFile(*ed);
  Check(!ed->process.settingsFileMissing);
  if (!loaded) {
    Check(shell.boxes.size() == 1);
    const std::string& text = shell.boxes[0].text;
    Check(text == "Error, Read Ini file." || text == "Error, Invalid Ini file.");
    Check(size < 128 || text == "Error, Invalid Ini file.");
    return 0;
  }
  Check(size >= 128 && shell.boxes.empty());
  // Applied values are in range already: bringing them back changes nothing.
  rxm::Settings applied = ed->settings;
  Check(!rxm::SanitizeSettings(applied, rxm::DefaultSettings(*ed)));
  Check(ed->bookmarks.lastBookmark == -1);
  for (const auto slot : ed->bookmarks.slots) Check(slot == -1);

  ed->process.settingsFileMissing = true;  // silent
  rxm::SaveSettingsFile(*ed);
  Check(shell.boxes.empty());
  rxm::test::TestShell again;
  auto next = StartedEditor(again, path);
  Check(rxm::LoadSettingsFile(*next) && again.boxes.empty());
  Check(next->settings.ketaSuu == ed->settings.ketaSuu && next->settings.gyouSuu == ed->settings.gyouSuu &&
        next->settings.vSpace == ed->settings.vSpace && next->settings.hSpace == ed->settings.hSpace &&
        next->settings.bodyFont == ed->settings.bodyFont);
  return 0;
}
