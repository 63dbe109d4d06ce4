// When the recovery copy of unsaved work is written and removed, and the offer of a crashed run's copy.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Editor.h"
#include "files/RecoveryWriter.h"

namespace rxm {

// The program ticks KeepRecoveryCopy this often; copies follow each other at least kRecoveryGapMs apart, so
// a change is in a copy within five seconds while typing goes on.
inline constexpr int kRecoveryTickMs = 1000;
inline constexpr std::uint32_t kRecoveryGapMs = 3500;

// A writer for the copies under the editor's state folder, attached to the editor; null when there is none.
std::unique_ptr<RecoveryWriter> StartRecovery(Editor& ed);

// One tick: new unsaved changes go to the writer, a copy without any goes, the run's first failure is told.
void KeepRecoveryCopy(Editor& ed);

// Offers crashed runs' copies newest first (No deletes one); true when one was restored as the document.
bool OfferRecoveryCopies(Editor& ed);

// The normal end: the copy goes and the writer finishes; the editor keeps no writer.
void EndRecovery(Editor& ed);

inline constexpr char kRecoveryFailedText[] =
    "復元用の控えを書き込めませんでした。\r\r編集は続けられますが、保存しないまま異常終了すると変更は失われます。";

// The end of the question for a damaged copy.
inline constexpr char kDamagedCopyText[] = "控えが壊れています。読み取れた部分を未保存の文書として復元しますか？";

}  // namespace rxm
