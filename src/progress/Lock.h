#pragma once
#include <string>

#include "engine/Behaviour.h"

// A cover over something not yet opened. Closed: the object is active; opened: inactive for good.
// Whether it was opened lives in stored settings under "Lock_" + MyID.
class Lock : public engine::Behaviour {
public:
    // Set by the scene: a number the authors give each lock, the same on every run, so an opened
    // lock is found again after a restart.
    int MyID = 0;

    bool IsLock() const;
    // Shows the cover while closed, hides it once opened.
    void UpdateLock();
    // Remembers the lock as opened and hides it.
    virtual void UnlockSuccess();
    // The kind's own attempt to open.
    virtual void Unlock() = 0;

protected:
    // Brings the object in line with the stored state.
    void OnCreate() override;

private:
    std::string Key() const;
};
