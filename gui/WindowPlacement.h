#pragma once
// Size, font and placement shared by the result windows.

#include <QFont>
#include <QSize>

class QWidget;

// The fixed layouts are given for a window's outer size, frame included;
// the client area is what is left inside a common frame.
QSize ClientSizeOfOuter(QSize outer);

// The 8-point dialog font the result windows' layouts are measured in.
QFont ResultWindowFont();

// Places `window` (not yet shown) centred over `over`, inside the screen.
void CentreOver(QWidget* window, QWidget* over);
