#pragma once

#include <QIcon>
#include <QPixmap>

namespace qk7 {

// The pictures compiled into the program.

// The program's window icon, 16 to 128 pixels: what window managers draw. The larger
// icon of the desktop comes from the installed files.
QIcon ProgramIcon();

// The wide picture of the Info dialog.
QPixmap InfoPicture();

} // namespace qk7
