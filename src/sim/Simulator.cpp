#include "sim/Simulator.h"

#include <functional>

#include "board/Chess.h"
#include "board/ListSlotData.h"
#include "board/Slot.h"
#include "board/TouchController.h"
#include "customers/CollectSlotCtr.h"
#include "customers/Human.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"
#include "level/MealtideGame.h"
#include "scene/GameScene.h"
#include "shell/ClientQuillonManager.h"
#include "shell/DataManager.h"
#include "shell/RecordingAnalyticsSdk.h"
#include "shell/UIManager.h"
#include "sim/AutoPlayer.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr double kBotThinkInterval = 0.25;  // game seconds between the bot's taps
constexpr double kScreenWait = 30;          // game seconds to wait for a screen or a level start

Json BoardPoint(const engine::Vec3& world) { return Json::array({world.x, world.z}); }

Json Way(const std::vector<Slot*>& cells) {
    Json way = Json::array();
    for (const Slot* cell : cells) way.push_back(BoardPoint(cell->transform().position()));
    return way;
}

bool Shown(const engine::Ref<engine::GameObject>& screen) { return screen && screen->activeInHierarchy(); }

const char* EventName(const std::string& call) {
    if (call == "NotifyLevelStarted") return "level_started";
    if (call == "NotifyLevelCompleted") return "level_completed";
    return "level_failed";
}

}  // namespace

Simulator::Simulator(SimOptions options)
    : options_(std::move(options)), analytics_(std::make_unique<RecordingAnalyticsSdk>()) {
    engine::EngineOptions engineOptions;
    engineOptions.fixedStep = options_.step;
    engineOptions.seed = options_.seed;
    engineOptions.settings =
        options_.settings ? std::move(options_.settings) : std::make_unique<engine::MemorySettingsStore>();
    if (options_.levelNumber) engineOptions.settings->SetInt(DataManager::kLevelKey, *options_.levelNumber);
    engine_ = std::make_unique<engine::Engine>(std::move(engineOptions));
    ClientQuillonManager::SetSdk(analytics_.get());
    GameSceneSettings sceneSettings;
    sceneSettings.levelTexts = options_.levelTexts;
    engine_->RegisterScene(0, [sceneSettings](engine::Scene& scene) { BuildGameScene(scene, sceneSettings); });
    engine_->LoadScene(0);
}

Simulator::~Simulator() {
    engine_.reset();
    ClientQuillonManager::SetSdk(nullptr);
}

bool Simulator::StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine_->time().time() + seconds;
    while (!done()) {
        if (engine_->time().time() >= end) return false;
        engine_->Step();
    }
    return true;
}

void Simulator::Press(const engine::GameObject& button) {
    engine_->input().PressPointer(AutoPlayer::CentreOf(button));
    engine_->Step();
    engine_->input().ReleasePointer();
    engine_->Step();
}

void Simulator::WaitForLevelStart() {
    MealtideGame& game = MealtideGame::Instance();
    StepUntil([&] { return game.chess && game.chess.get() != board_; }, kScreenWait);
    board_ = game.chess.get();
    levelStart_ = engine_->time().time();
    nextScripted_ = 0;
    nextBotTime_ = 0;
    taps_.clear();
}

std::optional<engine::Vec2> Simulator::NextTap(double upcomingTime) {
    if (nextScripted_ < options_.taps.size() && upcomingTime + engine::kTimeEpsilon >= options_.taps[nextScripted_].time) {
        const ScriptedTap& tap = options_.taps[nextScripted_++];
        return engine::Vec2{tap.x, tap.z};
    }
    if (!options_.autoplay || upcomingTime + engine::kTimeEpsilon < nextBotTime_) return std::nullopt;
    const auto choice = AutoPlayer::ChooseTap(MealtideGame::Instance());
    nextBotTime_ = upcomingTime + kBotThinkInterval;
    return choice;
}

void Simulator::PlayTap(engine::Vec2 at, double time) {
    MealtideGame& game = MealtideGame::Instance();
    Chess* chess = game.chess.get();
    const engine::Vec2 screen = AutoPlayer::ScreenPointOf(game, at);

    // Ask what the board will be asked in this frame, in the same order, to name the outcome. The
    // touch handling looks at the board whatever the UI shows, so this does too.
    Slot* cell = nullptr;
    if (chess) cell = chess->gameObject().GetComponent<TouchController>()->SlotAt(screen);
    Json record{{"time", time}, {"at", Json::array({at.x, at.y})}};
    std::vector<Slot*> way;
    int colour = -1;
    if (!cell) {
        record["result"] = "no_cell";
    } else if (cell->IsEmpty()) {
        record["result"] = "empty";
    } else if (!game.collectSlotCtr->GetEmptyCollectSlotAvailable()) {
        record["result"] = "no_spot";
    } else {
        way = chess->GetTilePathFinding(cell);
        colour = cell->human->colorNumber;
        record["result"] = chess->CanMove(way) ? "released" : "blocked";
    }

    engine_->input().PressPointer(screen);
    engine_->Step();
    engine_->input().ReleasePointer();

    if (record["result"] == "released" || record["result"] == "blocked") {
        Json candidates = Json::array();
        for (const ListSlotData& candidate : chess->listSlotData) candidates.push_back(Way(candidate._ListSlot));
        record["candidates"] = candidates;
    }
    if (record["result"] == "released") {
        record["path"] = Way(way);
        record["colour"] = colour;
    }
    taps_.push_back(std::move(record));
}

Json Simulator::PlayAttempt() {
    MealtideGame& game = MealtideGame::Instance();
    UIManager& screens = UIManager::Instance();
    const int number = engine_->settings().GetInt(DataManager::kLevelKey, 0);
    const int customers = game.chessData.humanCount;
    // Past the end of the list the controller draws a level: find which one by its record.
    int levelIndex = number >= 0 && number < static_cast<int>(options_.levelTexts.size()) ? number : -1;
    for (size_t i = 0; i < options_.levelTexts.size() && levelIndex < 0; ++i)
        if (ReadLevelText(options_.levelTexts[i], "") == game.chessData) levelIndex = static_cast<int>(i);

    std::string outcome = "timeout";
    for (;;) {
        const double now = engine_->time().time() - levelStart_;
        if (game.chessData.humanCount <= 0) {
            outcome = "won";
            break;
        }
        if (Shown(screens.FailUI)) {
            outcome = "lost";
            break;
        }
        if (now + engine::kTimeEpsilon >= options_.secondsLimit) break;
        const double upcoming = now + options_.step * engine_->time().timeScale();
        if (const auto tap = NextTap(upcoming)) {
            PlayTap(*tap, upcoming);
        } else {
            engine_->Step();
        }
    }
    Json level{{"file", levelIndex >= 0 && levelIndex < static_cast<int>(options_.levelFiles.size())
                            ? Json(options_.levelFiles[levelIndex])
                            : Json(nullptr)},
               {"number", number},
               {"customers", customers}};
    return {{"level", level},
            {"outcome", outcome},
            {"time", engine_->time().time() - levelStart_},
            {"taps", taps_},
            {"customers_left", customers - game.chessData.humanCount}};
}

Json Simulator::Run() {
    WaitForLevelStart();
    UIManager& screens = UIManager::Instance();
    Json attempts = Json::array();
    Json last;
    const int count = options_.attempts > 0 ? options_.attempts : 1;
    for (int n = 1; n <= count; ++n) {
        last = PlayAttempt();
        if (options_.attempts == 0) break;
        int reward = 0;
        // After a win the continue button shows once every coin of the reward has landed.
        engine::GameObject* button = nullptr;
        if (last["outcome"] != "timeout") StepUntil([&] { return (button = AutoPlayer::OutcomeButton(screens)) != nullptr; }, kScreenWait);
        if (last["outcome"] == "won") reward = screens.coinEarn;
        last["reward"] = reward;
        attempts.push_back(last);
        if (n == count || !button) break;
        Press(*button);
        WaitForLevelStart();
    }

    Json stored = Json::object();
    for (const auto& [key, value] : engine_->settings().All()) stored[key] = value;
    Json events = Json::array();
    for (const auto& call : analytics_->notifications())
        events.push_back({{"time", call.time}, {"event", EventName(call.name)}, {"level", call.level}});

    Json report{{"level", last["level"]},
                {"seed", options_.seed},
                {"step", options_.step},
                {"outcome", last["outcome"]},
                {"time", last["time"]},
                {"taps", last["taps"]},
                {"customers_left", last["customers_left"]}};
    if (options_.attempts > 0) {
        report["reward"] = last["reward"];
        report["attempts"] = attempts;
    }
    report["stored"] = stored;
    report["events"] = events;
    return report;
}
