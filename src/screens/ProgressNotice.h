#pragma once
#include <string>

#include "common/LevelStarts.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Ui.h"

// A short notice on the in-game screen when the progress store was not found as it should be: a
// damaged file moved aside, a store that cannot be saved to, values that could not be read. The log
// has the details; the player sees this for shownSeconds of the in-game screen, then it hides.
// Without anything to tell, the object hides at once. A level start that finds something new to tell
// (the disk filled during play) shows it again.
class ProgressNotice : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;  // reference
    double shownSeconds = 6;         // real time the in-game screen shows it

    // What the store's state gives the player to read, empty when all is well.
    static std::string NoticeText();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStartLevel();
    engine::Task HideLater();

    std::string told_;                        // the notice last shown
    LevelStartsListening levelStarts_;
};
