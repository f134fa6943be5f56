#pragma once
#include <filesystem>
#include <iosfwd>

// The game's pictures, each drawn offscreen from a fresh engine and scene on the fixed step with
// seed 1, in a window of width x height window units: level-0-start.png, gates-and-obstacles.png,
// complete.png, symbols.png, fail.png and settings.png. Makes the folder when missing. 0 when every
// picture was written, else 1 with a line per fault on err.
int WriteScreenshots(const std::filesystem::path& folder, int width, int height, std::ostream& err);
