#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures compiled into the program.

// The program's icon, in every size that was drawn.
QIcon ProgramIcon();

// The wide picture of the Info dialog.
QPixmap InfoPicture();
