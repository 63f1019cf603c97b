#pragma once

#include <QFont>

namespace quellmaro {

// Makes the Tahoma carried by Debian's fonts-wine available when it is installed; Qt's
// font matching falls back to the system's sans font otherwise.
void RegisterTahoma();

// Whether the real Tahoma is there to draw with (not another family standing in for it).
bool TahomaInstalled();

// Tahoma at a size in pixels, the window's font face throughout.
QFont Tahoma(int pixels, bool bold = false);

inline constexpr int kWindowFontPixels = 11;

} // namespace quellmaro
