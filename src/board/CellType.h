/*
 * Tells a cell that takes its own customer from one feeding the cell ahead.
 */
#pragma once

enum class CellType { Normal = 0, Gate = 1 };
