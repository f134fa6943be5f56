/*
 * Builds the notice from the store's state at creation and again at a level start, where only a
 * changed text brings it back. Activating the object starts the coroutine that later hides it.
 */
#include "screens/ProgressNotice.h"

#include "common/LevelStarts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "progress/ProgressStore.h"

std::string ProgressNotice::NoticeText() {
    const engine::SettingsStore& store = engine::settings();
    const engine::SettingsHealth health = store.Health();
    std::string notice;
    // The line break goes before a line, and only when one is already there, so a single message
    // has none.
    auto add = [&notice](const std::string& line) { notice += (notice.empty() ? "" : "\n") + line; };
    if (!health.movedAsideTo.empty()) add("Your saved progress was damaged:\nit was put aside, play starts afresh");
    if (!health.cannotSave.empty()) add("Progress cannot be saved here:\n" + health.cannotSave);
    if (!store.UnreadableKeys().empty() || !ProgressStore::OutOfRangeKeys().empty()) add("Some saved values could not be read:\nthey count as 0 until saved again");
    return notice;
}

void ProgressNotice::OnCreate() {
    levelStarts_.Subscribe<&ProgressNotice::OnStartLevel>(this);
    told_ = NoticeText();
    if (text) text->text = told_;
    if (told_.empty()) gameObject().SetActive(false);
}

void ProgressNotice::OnDestroy() {
    // Ends with the object and not at hiding, since a hidden notice must still hear level starts.
    levelStarts_.Unsubscribe<&ProgressNotice::OnStartLevel>(this);
}

void ProgressNotice::OnStartLevel() {
    std::string notice = NoticeText();
    if (notice == told_) return;
    // Kept even when empty, so that a trouble that goes away and later returns counts as new.
    told_ = std::move(notice);
    if (told_.empty()) return;
    if (text) text->text = told_;
    gameObject().SetActive(true);
}

void ProgressNotice::OnEnable() { StartCoroutine(HideLater()); }

engine::Task ProgressNotice::HideLater() {
    // Real time: a paused game still lets the notice go.
    co_await engine::WaitRealSeconds(shownSeconds);
    gameObject().SetActive(false);
}
