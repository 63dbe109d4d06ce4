/*
 * Empties the fields kept per document, and cuts the bookmark table at its first unusable entry.
 */
#include "settings/DocumentFields.h"

#include "settings/SettingsCodec.h"

namespace rxm {

void ClearDocumentFields(Editor& ed) {
  ed.savedBookmarks.slots.fill(kNoPos);
  ClearCaretAndReserved(ed.record);
}

void ValidateBookmarks(Editor& ed) {
  BookmarkTable& table = ed.bookmarks;
  table.lastBookmark = -1;
  TextPos previous = -1;
  for (int i = 0; i < kBookmarkSlots; ++i) {
    const TextPos p = table.slots[i];
    // With lastPos 100, slots 5, 20, 12, 40 keep 5 and 20: lastBookmark ends at 1, and 40 goes
    // too.
    if (p > previous && p >= 0 && p <= ed.state.lastPos) {
      ++table.lastBookmark;
      previous = p;
      continue;
    }
    for (int j = i; j < kBookmarkSlots; ++j) {
      table.slots[j] = kNoPos;
      ed.savedBookmarks.slots[j] = kNoPos;
    }
    return;
  }
}

}  // namespace rxm
