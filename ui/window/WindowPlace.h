#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quellmaro {

// Where a window of `size` with `frame` round it opens on a screen's free area `available`:
// centred where it fits with its frame; on a screen shorter than that, at the top of the
// free area (below a panel, not under it), so that as much of it as can be is on the screen.
// The frame's top left, which is what a top-level window's move() takes.
QPoint WindowPlace(const QRect& available, QSize size, const QMargins& frame);

// The frame a window manager is likely to put round a window, before it has: a title bar.
QMargins LikelyFrame();

} // namespace quellmaro
