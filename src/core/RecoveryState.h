// What the editor keeps of its recovery copy from one tick of the copy timer to the next.
#pragma once

#include <cstdint>
#include <memory>

namespace rxm {

class RecoveryWriter;     // files/RecoveryWriter.h
struct RecoverySnapshot;  // files/Recovery.h

struct RecoveryState {
  RecoveryWriter* writer = nullptr;        // keeps the copy on disk; null: no copies are kept or offered
  std::shared_ptr<RecoverySnapshot> kept;  // what the copy was last asked to hold; null: nothing asked since
  bool requested = false;                  // a copy was asked for since the last removal
  std::uint32_t requestedAt = 0;           // TickCount of that request
  bool failureShown = false;               // the notice of a failed write was shown in this run
};

}  // namespace rxm
