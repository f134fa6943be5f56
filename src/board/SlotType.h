/*
 * Tells cells that hold a customer from gates that feed them.
 */
#pragma once

enum class SlotType { Slot_Normal = 0, Slot_Gate = 1 };
