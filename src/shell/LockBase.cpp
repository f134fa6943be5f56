/*
 * Keeps one stored number per lock and sets the cover's visibility from it, at creation and after
 * an unlock.
 */
#include "shell/LockBase.h"

#include "engine/Engine.h"

namespace {
constexpr int kOpened = 1;
}

std::string LockBase::Key() const { return "Lock_" + std::to_string(MyID); }

// A key never stored reads as 0, which means closed.
bool LockBase::IsLock() const { return engine::settings().GetInt(Key(), 0) == 0; }

void LockBase::UpdateLock() { gameObject().SetActive(IsLock()); }

void LockBase::UnlockSuccess() {
    engine::settings().SetInt(Key(), kOpened);
    UpdateLock();
}

void LockBase::OnCreate() { UpdateLock(); }
