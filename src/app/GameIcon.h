#pragma once
#include <filesystem>
#include <iosfwd>

// The game's icon: three customers of different colours on their cells, one holding food, drawn by
// the game's own renderer offscreen on the fixed step. Written as DIR/<n>x<n>/apps/mealtide.png at
// the desktop's usual sizes (16 to 512), the layout of an icon theme's folder, and, given a web
// folder, the browser build's icons there (favicon.png, icon-192.png, icon-512.png,
// icon-maskable-512.png, apple-touch-icon.png). 0 when every icon was written, else 1 with a line
// naming the fault on err.
int WriteGameIcons(const std::filesystem::path& folder, const std::filesystem::path& webFolder, std::ostream& err);
