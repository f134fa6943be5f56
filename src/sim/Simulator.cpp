#include "sim/Simulator.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>

#include "board/Board.h"
#include "board/CandidateWay.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "scene/GameScene.h"
#include "analytics/AnalyticsBridge.h"
#include "progress/ProgressStore.h"
#include "analytics/JsonlAnalyticsSdk.h"
#include "analytics/NextFrameReadiness.h"
#include "screens/ScreenSwitcher.h"
#include "screens/UndoButton.h"
#include "sim/AutoPlayer.h"
#include "solver/PlanFollower.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr double kBotThinkInterval = 0.25;  // game seconds between the bot's taps when it has no plan
// The bot searches in one go (a headless run has no frames to keep); it gives up after this many states.
constexpr size_t kBotSearchStates = 100000;
constexpr double kScreenWait = 30;          // game seconds to wait for a screen or a level start

Json BoardPoint(const engine::Vec3& world) { return Json::array({world.x, world.z}); }

Json Way(const std::vector<Cell*>& cells) {
    Json way = Json::array();
    for (const Cell* cell : cells) way.push_back(BoardPoint(cell->transform().position()));
    return way;
}

bool Shown(const engine::Ref<engine::GameObject>& screen) { return screen && screen->activeInHierarchy(); }

// Writes the members of a JSON object one at a time, as they become known.
class ObjectWriter {
public:
    explicit ObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }
    void Member(const char* key, const Json& value) {
        Key(key);
        out_ << value.dump();
    }
    // The key of a member whose value the caller writes.
    void Key(const char* key) {
        out_ << (first_ ? "" : ",") << Json(key).dump() << ':';
        first_ = false;
    }
    void End() { out_ << "}\n"; }

private:
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace

// The run's analytics service: ready on the frame after Initialize like the shipped one, and each
// notification kept as the report's events list takes it, in a few bytes, however long the run.
class Simulator::EventRecord final : public AnalyticsSdk {
public:
    AnalyticsSdk* forwardTo = nullptr;  // set: also told every notification (the log file)

    void SetReadyListener(std::function<void()> listener) override { readiness_.SetListener(std::move(listener)); }
    void Initialize() override { readiness_.Initialize(); }
    void Poll() override { readiness_.Poll(); }
    void NotifyLevelStarted(int64_t level) override { Keep(Kind::Started, level, &AnalyticsSdk::NotifyLevelStarted); }
    void NotifyLevelCompleted(int64_t level) override { Keep(Kind::Completed, level, &AnalyticsSdk::NotifyLevelCompleted); }
    void NotifyLevelFailed(int64_t level) override { Keep(Kind::Failed, level, &AnalyticsSdk::NotifyLevelFailed); }
    void NotifyUndoUsed(int64_t level) override { Keep(Kind::UndoUsed, level, &AnalyticsSdk::NotifyUndoUsed); }
    void NotifyHintUsed(int64_t level) override { Keep(Kind::HintUsed, level, &AnalyticsSdk::NotifyHintUsed); }

    void WriteEvents(std::ostream& out) const {
        static constexpr const char* kNames[] = {"level_started", "level_completed", "level_failed", "undo_used", "hint_used"};
        out << '[';
        for (size_t n = 0; n < events_.size(); ++n) {
            const Event& event = events_[n];
            out << (n == 0 ? "" : ",")
                << Json{{"time", event.time}, {"event", kNames[static_cast<int>(event.kind)]}, {"level", event.level}}.dump();
        }
        out << ']';
    }

private:
    enum class Kind : uint8_t { Started, Completed, Failed, UndoUsed, HintUsed };
    struct Event {
        double time;
        int64_t level;
        Kind kind;
    };
    void Keep(Kind kind, int64_t level, void (AnalyticsSdk::*forward)(int64_t)) {
        events_.push_back({engine::Engine::HasCurrent() ? engine::time().time() : 0.0, level, kind});
        if (forwardTo) (forwardTo->*forward)(level);
    }

    NextFrameReadiness readiness_;
    std::vector<Event> events_;
};

void SetLevelFolder(SimOptions& options, const std::filesystem::path& folder) {
    options.levelPaths = ListLevelFolder(folder);
    // Empty texts, one for each path: ReadLevel takes an empty text to mean that the file has not
    // been read yet.
    options.levelTexts.assign(options.levelPaths.size(), std::string());
    options.levelFiles.clear();
    for (size_t n = 0; n < options.levelPaths.size(); ++n)
        options.levelFiles.push_back((folder / ("ChessData_" + std::to_string(n) + ".json")).string());
}

Simulator::Simulator(SimOptions options) : options_(std::move(options)), analytics_(std::make_unique<EventRecord>()) {
    if (!options_.analyticsFile.empty()) {
        analyticsLog_ = std::make_unique<JsonlAnalyticsSdk>(options_.analyticsFile);
        analytics_->forwardTo = analyticsLog_.get();
    }
    engine::EngineOptions engineOptions;
    engineOptions.fixedStep = options_.step;
    engineOptions.seed = options_.seed;
    engineOptions.drawn = options_.drawn;
    engineOptions.settings =
        options_.settings ? std::move(options_.settings) : std::make_unique<engine::MemorySettingsStore>();
    if (options_.levelNumber) engineOptions.settings->SetInt(ProgressStore::kLevelKey, *options_.levelNumber);
    engine_ = std::make_unique<engine::Engine>(std::move(engineOptions));
    if (options_.autoplay) bot_ = std::make_unique<PlanFollower>(kBotSearchStates, kBotSearchStates);
    AnalyticsBridge::SetSdk(analytics_.get());
    GameSceneSettings sceneSettings;
    sceneSettings.levelTexts = options_.levelTexts;
    sceneSettings.attemptFile = options_.attemptFile;
    engine_->RegisterScene(0, [sceneSettings](engine::Scene& scene) { BuildGameScene(scene, sceneSettings); });
    engine_->LoadScene(0);
}

Simulator::~Simulator() {
    engine_.reset();
    AnalyticsBridge::SetSdk(nullptr);
}

bool Simulator::StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine_->time().time() + seconds;
    // The condition is tested before the clock, so one that already holds costs no step, and one
    // met by the very last step still counts as met.
    while (!done()) {
        if (engine_->time().time() >= end) return false;
        engine_->Step();
    }
    return true;
}

void Simulator::Press(const engine::GameObject& button) {
    // Press and release each get a step of their own, so the UI sees them in different frames.
    engine_->input().PressPointer(AutoPlayer::CentreOf(button));
    engine_->Step();
    engine_->input().ReleasePointer();
    engine_->Step();
}

void Simulator::WaitForLevelStart() {
    LevelController& game = LevelController::Instance();
    StepUntil([&] { return game.board && game.board.get() != board_; }, kScreenWait);
    board_ = game.board.get();
    levelStart_ = engine_->time().time();
    nextScripted_ = 0;
    nextBotTime_ = 0;
    taps_.clear();
}

bool Simulator::ScriptedUndoDue(double upcomingTime) const {
    return nextScripted_ < options_.taps.size() && options_.taps[nextScripted_].undo &&
           upcomingTime + engine::kTimeEpsilon >= options_.taps[nextScripted_].time;
}

void Simulator::PlayUndo(double time) {
    if (options_.beforeScriptedTap) options_.beforeScriptedTap(nextScripted_);
    ++nextScripted_;
    LevelController& game = LevelController::Instance();
    const Board* before = game.board.get();
    // Pressed as a player would (a hidden or greyed-out button takes no press); the replay then runs
    // ahead, all of it one frame in a window.
    const auto buttons = engine_->scene().FindObjectsOfType<UndoButton>(true);
    if (!buttons.empty()) Press(buttons.front()->gameObject());
    while (engine_->stepsAhead() > 0) engine_->Step();
    taps_.push_back({{"time", time}, {"result", game.board.get() != before ? "undone" : "nothing_to_undo"}});
    board_ = game.board.get();
}

std::optional<engine::Vec2> Simulator::NextTap(double upcomingTime) {
    if (nextScripted_ < options_.taps.size() && upcomingTime + engine::kTimeEpsilon >= options_.taps[nextScripted_].time) {
        if (options_.beforeScriptedTap) options_.beforeScriptedTap(nextScripted_);
        const ScriptedTap& tap = options_.taps[nextScripted_++];
        return engine::Vec2{tap.x, tap.z};
    }
    if (!options_.autoplay) return std::nullopt;
    // The bot follows the solver's plan, tapping on the first frame the board has settled; when no
    // plan wins from where the board stands, it plays on by rule of thumb.
    LevelController& game = LevelController::Instance();
    const PlanFollower::Answer answer = bot_->Advise(game, static_cast<int>(std::lround(upcomingTime * 60)));
    if (answer.advice == PlanFollower::Advice::Tap) {
        bot_->Tapped();
        const engine::Vec3 p = answer.cell->transform().position();
        return engine::Vec2{p.x, p.z};
    }
    if (answer.advice == PlanFollower::Advice::Wait || upcomingTime + engine::kTimeEpsilon < nextBotTime_) return std::nullopt;
    const auto choice = AutoPlayer::ChooseTap(game);
    nextBotTime_ = upcomingTime + kBotThinkInterval;
    return choice;
}

void Simulator::PlayTap(engine::Vec2 at, double time) {
    LevelController& game = LevelController::Instance();
    Board* board = game.board.get();
    const engine::Vec2 screen = AutoPlayer::ScreenPointOf(at);

    // Ask what the board will be asked in this frame, in the same order, to name the outcome. The
    // touch handling looks at the board whatever the UI shows, so this does too.
    Cell* cell = nullptr;
    if (board) cell = board->gameObject().GetComponent<TouchController>()->CellAt(screen);
    Json record{{"time", time}, {"at", Json::array({at.x, at.y})}};
    std::vector<Cell*> way;
    int colour = -1;
    if (!cell) {
        record["result"] = "no_cell";
    } else if (cell->IsEmpty()) {
        record["result"] = "empty";
    } else if (!game.waitingSpots->FirstFreeSpot()) {
        record["result"] = "no_spot";
    } else {
        way = board->FindWayOut(cell);
        colour = cell->customer->colorNumber;
        record["result"] = board->CanMove(way) ? "released" : "blocked";
    }

    engine_->input().PressPointer(screen);
    engine_->Step();
    engine_->input().ReleasePointer();

    if (record["result"] == "released" || record["result"] == "blocked") {
        Json candidates = Json::array();
        for (const CandidateWay& candidate : board->candidateWays) candidates.push_back(Way(candidate.cells));
        record["candidates"] = candidates;
    }
    if (record["result"] == "released") {
        record["path"] = Way(way);
        record["colour"] = colour;
    }
    taps_.push_back(std::move(record));
}

void Simulator::OfferStoredPlan(int levelIndex) {
    // A shipped level's plan lies beside it: <levels>/plans/ChessData_<n>.taps.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(options_.levelFiles.size())) return;
    std::vector<engine::Vec2> points = ReadStoredPlan(options_.levelFiles[static_cast<size_t>(levelIndex)]);
    if (!points.empty()) bot_->OfferPlan(LevelController::Instance(), std::move(points));
}

Json Simulator::PlayAttempt() {
    LevelController& game = LevelController::Instance();
    ScreenSwitcher& screens = ScreenSwitcher::Instance();
    const int number = engine_->settings().GetInt(ProgressStore::kLevelKey, 0);
    const int customers = game.levelData.customerCount;
    // Past the end of the list the controller draws a level: find which one by its record.
    int levelIndex = number >= 0 && number < static_cast<int>(options_.levelTexts.size()) ? number : -1;
    for (size_t i = 0; i < options_.levelTexts.size() && levelIndex < 0; ++i)
        if (ReadLevelText(options_.levelTexts[i], "") == game.levelData) levelIndex = static_cast<int>(i);

    if (bot_) OfferStoredPlan(levelIndex);
    std::string outcome = "timeout";
    for (;;) {
        const double now = engine_->time().time() - levelStart_;
        if (game.levelData.customerCount <= 0) {
            outcome = "won";
            break;
        }
        if (Shown(screens.failureScreen)) {
            outcome = "lost";
            break;
        }
        if (now + engine::kTimeEpsilon >= options_.secondsLimit) break;
        const double upcoming = now + options_.step * engine_->time().timeScale();
        if (ScriptedUndoDue(upcoming)) {
            PlayUndo(upcoming);
        } else if (const auto tap = NextTap(upcoming)) {
            PlayTap(*tap, upcoming);
        } else {
            engine_->Step();
        }
    }
    Json level{{"file", levelIndex >= 0 && levelIndex < static_cast<int>(options_.levelFiles.size())
                            ? Json(options_.levelFiles[static_cast<size_t>(levelIndex)])
                            : Json(nullptr)},
               {"number", number},
               {"customers", customers}};
    return {{"level", level},
            {"outcome", outcome},
            {"time", engine_->time().time() - levelStart_},
            {"taps", taps_},
            {"customers_left", customers - game.levelData.customerCount}};
}

// Reads the level files an attempt may play at the start of the attempt, in the same frame and just
// before the level controller picks its level by the stored number.
class Simulator::LevelReader : public engine::Behaviour {
public:
    explicit LevelReader(Simulator& simulator) : simulator_(simulator) {}
    void OnStartLevel() {
        try {
            simulator_.ReadLevelsForNextAttempt();
        } catch (const LevelFormatError& error) {
            // Kept instead of thrown through the event and the engine's step; the first fault is
            // the one Run reports.
            if (simulator_.levelFault_.empty()) simulator_.levelFault_ = error.what();
        }
    }

protected:
    void OnEnable() override {
        game_ = LevelController::Instance();
        game_->onStartLevel.Subscribe<&LevelReader::OnStartLevel>(this);
    }
    void OnDisable() override {
        if (LevelController* game = game_.get()) game->onStartLevel.Unsubscribe<&LevelReader::OnStartLevel>(this);
    }

private:
    Simulator& simulator_;
    engine::Ref<LevelController> game_;
};

void Simulator::ReadLevel(size_t number) {
    std::string& text = options_.levelTexts[number];
    if (!text.empty() || number >= options_.levelPaths.size()) return;
    const std::filesystem::path& path = options_.levelPaths[number];
    std::string read = ReadLevelFileText(path);
    CheckLevelText(read, path.string());  // refuses a file unfit to play before it is played
    text = read;
    LevelController::Instance().levelTexts[number] = std::move(read);
}

void Simulator::ReadLevelsForNextAttempt() {
    if (options_.levelPaths.empty()) return;
    const int number = engine_->settings().GetInt(ProgressStore::kLevelKey, 0);
    if (number >= 0 && number < static_cast<int>(options_.levelTexts.size())) {
        ReadLevel(static_cast<size_t>(number));
    } else {
        for (size_t n = 0; n < options_.levelTexts.size(); ++n) ReadLevel(n);
    }
}

Json Simulator::Run() {
    std::stringstream report;
    Run(report);
    return Json::parse(report);
}

void Simulator::Run(std::ostream& out) {
    ReadLevelsForNextAttempt();  // the first level is refused before anything runs
    if (!options_.levelPaths.empty()) engine_->scene().CreateObject("LevelReader").AddComponent<LevelReader>(*this);
    WaitForLevelStart();
    ScreenSwitcher& screens = ScreenSwitcher::Instance();
    ObjectWriter report(out);
    report.Member("seed", options_.seed);
    report.Member("step", options_.step);
    // Each attempt is written as it ends: only the last one is kept, for the summary after the list.
    if (options_.attempts > 0) {
        report.Key("attempts");
        out << '[';
    }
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
        out << (n == 1 ? "" : ",") << last.dump();
        if (n == count || !out) break;  // a report that cannot be written ends the run
        if (button) {
            Press(*button);
        } else {
            // A timeout leaves the in-game screen, which has no button for it: the level again, as try-again.
            screens.TryAgain();
        }
        WaitForLevelStart();
        if (!levelFault_.empty()) throw LevelFormatError(levelFault_);
    }
    if (options_.attempts > 0) out << ']';

    for (const char* key : {"level", "outcome", "time", "taps", "customers_left"}) report.Member(key, last[key]);
    if (options_.attempts > 0) report.Member("reward", last["reward"]);
    Json stored = Json::object();
    for (const auto& [key, value] : engine_->settings().All()) stored[key] = value;
    report.Member("stored", stored);
    report.Key("events");
    analytics_->WriteEvents(out);
    report.End();
}
