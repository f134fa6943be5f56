/*
 * Keeps the opened state in settings and derives the object's active state from it; a key never
 * stored reads as closed.
 */
#include "progress/Lock.h"

#include "engine/Engine.h"

namespace {
constexpr int kOpened = 1;
}

std::string Lock::Key() const { return "Lock_" + std::to_string(MyID); }

bool Lock::IsLock() const { return engine::settings().GetInt(Key(), 0) == 0; }

void Lock::UpdateLock() { gameObject().SetActive(IsLock()); }

void Lock::UnlockSuccess() {
    engine::settings().SetInt(Key(), kOpened);
    UpdateLock();
}

void Lock::OnCreate() { UpdateLock(); }
