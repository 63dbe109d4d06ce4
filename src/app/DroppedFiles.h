// Files dropped on the main window: a document opens as the open command would, a text file as the text
// open would, anything else is refused with a message.
#pragma once

#include <string>
#include <string_view>

#include "core/Editor.h"

namespace rxm {

enum class DropKind {
  Document,  // a document, of either generation
  TextFile,  // plain text
  Refused,   // anything else
  Several,   // more than one file at once
};

// What a dropped file is taken for: its first bytes (at least the magic's seven, when the file has them)
// carry the document magic, or its name ends in ".rxm", or the desktop's type database calls it text.
DropKind KindOfDroppedFile(std::string_view name, std::string_view firstBytes, bool isText);

// Opens the file at path as its kind's menu command would, after the unsaved-changes question, without the
// file dialog; a refused kind only shows why. Every failure leaves the current document as it was.
void OpenDroppedFile(Editor& ed, DropKind kind, const std::string& path);

}  // namespace rxm
