/*
 * Collects the information dialog's values as finished text, counting the pages afresh and
 * refreshing the palette's label on the way.
 */
#include "app/Information.h"

#include "app/LabelFormats.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

InformationValues ReadInformation(Editor& ed) {
  InformationValues v;
  // Widened before adding and doubling, so the byte count cannot overflow 32 bits; an empty text
  // (lastPos -1) gives 0.
  const std::int64_t cells = static_cast<std::int64_t>(ed.state.lastPos) + 1;
  v.capacity = WithThousands(ed.text.capacity);
  v.bytesInUse = WithThousands(cells * 2);
  v.cellsInUse = WithThousands(cells);
  ed.desktop().UpdateCellsInUse(ed.state.lastPos + 1);
  v.pages = PageCountText(CountPages(ed));
  RepaintPage(ed, false);
  // Read once at start-up, not again now.
  v.installTime = DateTimeText(ed.env.installFolderTime);
  v.programTime = DateTimeText(ed.env.programFileTime);
  return v;
}

}  // namespace rxm
