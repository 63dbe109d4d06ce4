// An editor for the text-file commands, and opening a text file through the file dialog's answer.
#pragma once

#include <memory>
#include <string>

#include "EditorFixture.h"
#include "core/WorkBuffers.h"
#include "files/TextFile.h"
#include "settings/SettingsCodec.h"

namespace rxm::test {

// The settings record made valid and, unless told otherwise, the work buffers the conversions use.
inline std::unique_ptr<Editor> TextEditor(TestShell& shell, bool workBuffers = true, std::int32_t capacity = 262144) {
  auto ed = MakeEditor(shell, capacity);
  PutSettingsMagic(ed->record);
  if (workBuffers) {
    ed->work.bufferS = std::make_unique<std::uint8_t[]>(kWorkBufferSSize);
    ed->work.bufferO = std::make_unique<std::uint8_t[]>(kWorkBufferOSize);
  }
  return ed;
}

// The text file at path opened as the menu opens it, the file dialog answered with path.
inline void OpenText(TestShell& shell, Editor& ed, const std::string& path) {
  shell.dialogAnswers.push_back(path);
  OpenTextFile(ed);
}

}  // namespace rxm::test
