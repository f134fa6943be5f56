#pragma once
#include <array>

#include "engine/Math.h"
#include "level/LevelValidator.h"

// Every value the game's authors set once for the scene: layout, colours, layers and sizes.
namespace scene_values {

// Physics layers.
inline constexpr int kCellLayer = 8;
inline constexpr int kFloorLayer = 9;

// Customer colours by colour number: red, blue, green, yellow, purple, orange, pink, cyan, brown,
// chosen to differ in brightness as well as hue, and to stay apart for players with red-green or
// blue-yellow colour blindness, as authored and as drawn on the lit and shaded sides of a figure
// (tests/scene/CustomerColorsTest.cpp and tests/platform/ColoursAsDrawnTest.cpp hold the distances
// they keep). Levels are checked against this table's size.
inline const std::array<engine::Color, kColorNumberCount> kCustomerColors = {{
    {0.86f, 0.23f, 0.13f, 1},  // red
    {0.33f, 0.44f, 1.00f, 1},  // blue
    {0.23f, 0.75f, 0.40f, 1},  // green
    {1.00f, 0.86f, 0.10f, 1},  // yellow
    {0.49f, 0.21f, 0.66f, 1},  // purple
    {0.96f, 0.49f, 0.00f, 1},  // orange
    {1.00f, 0.60f, 0.72f, 1},  // pink
    {0.11f, 0.88f, 0.95f, 1},  // cyan
    {0.40f, 0.20f, 0.12f, 1},  // brown
}};

// The colour-blind symbol of each colour, by colour number: a shape the renderer draws.
inline const std::array<const char*, kColorNumberCount> kColorSymbols = {
    "symbol_circle", "symbol_square", "symbol_triangle", "symbol_star", "symbol_diamond",
    "symbol_cross",  "symbol_heart",  "symbol_hexagon",  "symbol_ring",
};

// Waiting spots: five in a row; the last one opens at level 10.
inline constexpr float kSpotZ = -1.6f;
inline constexpr std::array<float, 5> kSpotX = {-2, -1, 0, 1, 2};
inline constexpr std::array<int, 5> kSpotTargetLevel = {1, 1, 1, 1, 10};

// Shelf: two layouts of columns, each column three places from front to back.
inline constexpr std::array<float, 3> kShelf3X = {-1.5f, 0, 1.5f};
inline constexpr std::array<float, 4> kShelf4X = {-2.1f, -0.7f, 0.7f, 2.1f};
inline constexpr std::array<float, 3> kPlaceZ = {0.3f, 1.1f, 1.9f};

inline constexpr engine::Vec3 kPointOutside{6, 0, -1.6f};

// Camera: above and behind the board, looking over it towards the spots and the shelf.
inline constexpr engine::Vec3 kCameraPosition{0, 13, -12};
inline constexpr engine::Vec3 kCameraTarget{0, 0, -2.6f};
inline constexpr float kCameraFieldOfView = 60;
// What the camera keeps in sight in the windows whose layout is the game's own, as boxes from
// corner to corner: the board (until a level's own is built, the largest: 6 x 6 cells from z -3 to
// -8) with its customers, the waiting spots with their lock labels, the shelf with its food, and the covered decoration with
// the padlock over it. A short window keeps all but the padlock: it only marks the cover as for
// sale (the Open button sells it), and the farthest thing up would set the board's size there.
struct FramedBox {
    engine::Vec3 min;
    engine::Vec3 max;
    bool keptInShortWindows = true;
};
inline constexpr FramedBox kLargestBoardBox{{-3.0f, -0.1f, -8.5f}, {3.0f, 1.2f, -2.5f}};
inline constexpr std::array<FramedBox, 4> kFramedBoxes = {{
    {{-2.5f, -0.1f, -2.1f}, {2.5f, 1.3f, -1.1f}},
    {{-2.8f, -0.2f, -0.1f}, {2.8f, 0.7f, 2.3f}},
    {{2.75f, -0.2f, 0.4f}, {4.05f, 1.2f, 1.8f}},
    {{2.75f, 1.2f, 0.4f}, {4.05f, 1.9f, 1.8f}, false},
}};

// A part of a figure: a mesh filling the box of this size around this centre. A cell's colliders are
// the shapes of what is drawn on it (its plate, its gate, the customer standing there), never taller
// boxes: the camera looks from behind the back rows, so a box taller than the figure it stands for
// would cover the lower half of the customer in front of it.
struct FigurePart {
    engine::Vec3 center;
    engine::Vec3 size;
};
inline constexpr FigurePart kCellPlate{{0, -0.05f, 0}, {0.92f, 0.1f, 0.92f}};
// The customer, in its own space: body, head, and each arm below its shoulder (the left one mirrored).
inline constexpr FigurePart kCustomerBody{{0, 0.4f, 0}, {0.5f, 0.55f, 0.45f}};
inline constexpr FigurePart kCustomerHead{{0, 0.92f, 0}, {0.36f, 0.36f, 0.36f}};
inline constexpr engine::Vec3 kCustomerRightShoulder{0.28f, 0.62f, 0};
inline constexpr FigurePart kCustomerArm{{0, -0.17f, 0}, {0.12f, 0.34f, 0.12f}};

// Stable identifiers of the scene's locks (their stored keys are "Lock_" + id).
inline constexpr int kSpotLockIdBase = 1;  // spots: 1 .. 5
inline constexpr int kShelfDecorationLockId = 100;
inline constexpr int kShelfDecorationPrice = 200;

inline constexpr int kPoolCopies = 10;

}  // namespace scene_values
