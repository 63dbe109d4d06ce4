// What both fuzz targets share: a scratch folder for the input file and an editor as start-up leaves it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "EditorFixture.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::fuzz {

// A folder of this process's own, removed when the fuzzer exits.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "rxm-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  static const bool cleanup = std::atexit([] {
                                std::error_code ec;
                                std::filesystem::remove_all(ScratchFolder(), ec);
                              }) == 0;
  (void)cleanup;
  return folder;
}

inline std::string WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

// An editor as start-up leaves it, on shell, that has opened path by open (the file dialog answers path).
inline std::unique_ptr<Editor> OpenedEditor(test::TestShell& shell, std::int32_t capacity, const std::string& path,
                                            void (*open)(Editor&)) {
  auto ed = test::MakeEditor(shell, capacity);
  ed->work.bufferS = std::make_unique<std::uint8_t[]>(kWorkBufferSSize);
  ed->work.bufferO = std::make_unique<std::uint8_t[]>(kWorkBufferOSize);
  PutSettingsMagic(ed->record);
  ResetSettings(*ed);
  ClearDocumentFields(*ed);
  shell.dialogAnswers.push_back(path);
  open(*ed);
  return ed;
}

// Stops the run with a crash report the fuzzer keeps.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace rxm::fuzz
