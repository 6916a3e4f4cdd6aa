#pragma once
// Size, font and placement shared by the result windows.

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// The fixed layouts are given for a window's outer size, frame included;
// the client area is what is left inside a common frame.
QSize ClientSizeOfOuter(QSize outer);

// The 8-point dialog font the result windows' layouts are measured in.
QFont ResultWindowFont();

// Places `window` (not yet shown) centred over `over`, inside the screen.
void CentreOver(QWidget* window, QWidget* over);

// Where the frame of a window that opens beside others goes. Alone it goes to
// `wanted`. Beside `open` frames its top goes `step` (at least a title bar)
// below the lowest of theirs, so that every title bar stays in view, and its
// left as far right of theirs as the screen allows; it keeps its width and
// is cut in height to end inside `available`. Where it would be cut below
// `least`, it goes to `wanted` after all.
QRect CascadedFrame(const QRect& wanted, const std::vector<QRect>& open, const QRect& available,
                    int step, QSize least);

// The frames of `count` windows tiled over `available` in rows, as near to
// square as the count allows: all the room shared, none overlapping.
std::vector<QRect> TiledFrames(int count, const QRect& available);

// The borders the window manager draws around a shown `window`: left,
// top (the title bar), right and bottom; a usual frame's before it is shown.
QMargins FrameBorders(const QWidget& window);
QMargins UsualFrameBorders();
