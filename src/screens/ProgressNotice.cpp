#include "screens/ProgressNotice.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

std::string ProgressNotice::NoticeText() {
    const engine::SettingsStore& store = engine::settings();
    const engine::SettingsHealth health = store.Health();
    std::string notice;
    auto add = [&notice](const char* line) { notice += (notice.empty() ? "" : "\n") + std::string(line); };
    if (!health.movedAsideTo.empty()) add("Your saved progress was damaged:\nit was put aside, play starts afresh");
    if (health.readOnly) add("Progress cannot be saved here:\nit lasts until the game closes");
    if (!store.UnreadableKeys().empty()) add("Some saved values could not be read:\nthey count as 0 until saved again");
    return notice;
}

void ProgressNotice::OnCreate() {
    const std::string notice = NoticeText();
    if (text) text->text = notice;
    if (notice.empty()) gameObject().SetActive(false);
}

void ProgressNotice::OnEnable() { StartCoroutine(HideLater()); }

engine::Task ProgressNotice::HideLater() {
    // Real time: a paused game still lets the notice go.
    co_await engine::WaitRealSeconds(shownSeconds);
    gameObject().SetActive(false);
}
