// The program's own pictures, drawn in code: the icon, the splash, the pen and the default-place glyph.
#pragma once

#include <QPixmap>

namespace rxm {

// The program's icon on the information dialog's tabs: a sheet of manuscript paper, 32 by 32.
QPixmap ProgramIconPicture();

// The splash picture, 540 by 400: manuscript paper with the program's name written down it.
QPixmap SplashPicture();

// The pen that writes the farewell, 32 by 32, its nib at the bottom left.
QPixmap PenPicture();

// The glyph of the buttons that put a tool window back at its default place, 16 by 16.
QPixmap DefaultPlaceGlyph();

}  // namespace rxm
