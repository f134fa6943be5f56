#pragma once
#include <array>

#include "engine/Math.h"

// Every value the game's authors set once for the scene: layout, colours, layers and sizes.
namespace scene_values {

// Physics layers.
inline constexpr int kCellLayer = 8;
inline constexpr int kFloorLayer = 9;

// Customer colours by colour number: red, blue, green, yellow, purple, orange, pink, cyan, brown,
// chosen to differ in brightness as well as hue.
inline const std::array<engine::Color, 9> kCustomerColors = {{
    {0.90f, 0.16f, 0.16f, 1},  // red
    {0.13f, 0.38f, 0.92f, 1},  // blue
    {0.18f, 0.72f, 0.22f, 1},  // green
    {1.00f, 0.86f, 0.10f, 1},  // yellow
    {0.52f, 0.24f, 0.78f, 1},  // purple
    {1.00f, 0.52f, 0.05f, 1},  // orange
    {1.00f, 0.55f, 0.78f, 1},  // pink
    {0.20f, 0.86f, 0.92f, 1},  // cyan
    {0.47f, 0.29f, 0.13f, 1},  // brown
}};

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

// A cell's collider covers the customer standing on it, so a tap on a figure picks its own cell.
inline constexpr engine::Vec3 kCellColliderCenter{0, 0.6f, 0};
inline constexpr engine::Vec3 kCellColliderSize{0.96f, 1.2f, 0.9f};

// Stable identifiers of the scene's locks (their stored keys are "Lock_" + id).
inline constexpr int kSpotLockIdBase = 1;  // spots: 1 .. 5
inline constexpr int kShelfDecorationLockId = 100;
inline constexpr int kShelfDecorationPrice = 200;

inline constexpr int kPoolCopies = 10;

}  // namespace scene_values
