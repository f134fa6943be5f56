#include "sim/LevelSolve.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>

#include "board/Board.h"
#include "engine/Engine.h"
#include "level/LevelFile.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "sim/Simulator.h"
#include "solver/Difficulty.h"
#include "solver/LiveGame.h"

namespace {

constexpr size_t kNodesPerSlice = 64;
constexpr double kProgressSeconds = 1;
constexpr double kReplaySeconds = 3600;  // game time a replayed plan may take
constexpr int kBoardWaitFrames = 600;    // the first board comes within the first frames

SimOptions OneLevel(const std::string& levelText, int levelNumber) {
    SimOptions options;
    options.levelTexts = {levelText};
    options.levelFiles = {"level"};
    options.levelNumber = levelNumber;
    options.seed = 1;
    return options;
}

// The customers a level brings, which its search grows with; 0 for a text that does not read as a
// level (its solve refuses it at once).
size_t CustomersOf(const SolveRequest& request) {
    try {
        return static_cast<size_t>(std::max(ReadLevelText(request.levelText, request.fileName).customerCount, 0));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

LiveGame LevelAtStart(const std::string& levelText, int levelNumber) {
    Simulator sim(OneLevel(levelText, levelNumber));
    LevelController& game = LevelController::Instance();
    // The level controller builds no board from a level that fails the level checks.
    for (int frame = 0; !game.board; ++frame) {
        if (frame >= kBoardWaitFrames) throw std::runtime_error("the game builds no board from this level");
        sim.engine().Step();
    }
    sim.engine().Step();  // spots and shelf are set up one frame after the board
    return LiveGame::AtStart(game, ReadLevelText(levelText, ""));
}

const char* VerdictName(LevelSolution::Verdict verdict) {
    switch (verdict) {
        case LevelSolution::Verdict::Winnable: return "winnable";
        case LevelSolution::Verdict::Unwinnable: return "unwinnable";
        case LevelSolution::Verdict::Unknown: return "unknown";
        case LevelSolution::Verdict::Refused: return "refused";
    }
    return "unknown";
}

std::string TapScriptOf(const std::vector<PlanStep>& plan, const ModelLevel& level) {
    std::string script;
    for (const PlanStep& step : plan) {
        char time[32];
        std::snprintf(time, sizeof time, "%.6f", (step.frame - 0.5) / 60.0);
        const engine::Vec3& at = level.cells[static_cast<size_t>(step.cell)].position;
        script += std::string(time) + "@" + Number(at.x) + "," + Number(at.z) + "\n";
    }
    return script;
}

bool ReplayWins(const std::string& levelText, int levelNumber, const std::string& tapScript, std::string* outcome) {
    SimOptions options = OneLevel(levelText, levelNumber);
    options.taps = ParseTapScript(tapScript);
    options.secondsLimit = kReplaySeconds;
    const size_t taps = options.taps.size();
    const nlohmann::ordered_json report = Simulator(std::move(options)).Run();
    if (outcome) *outcome = report["outcome"].get<std::string>();
    if (report["outcome"] != "won" || report["taps"].size() != taps) return false;
    for (const auto& tap : report["taps"])
        if (tap["result"] != "released") return false;
    return true;
}

namespace {

// The solve, cut short as undecided once `stop` is set.
LevelSolution Solve(const SolveRequest& request, const std::atomic<bool>& stop) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };

    if (std::optional<std::string> refusal = RefusalOf(ReadLevelText(request.levelText, request.fileName), request.fileName)) {
        LevelSolution refused;
        refused.verdict = LevelSolution::Verdict::Refused;
        refused.note = std::move(*refusal);
        refused.seconds = elapsed();
        return refused;
    }
    const LiveGame start = LevelAtStart(request.levelText, request.levelNumber);
    const SettledModel model(start.level);
    Solver solver(model, start.state);
    double nextProgress = kProgressSeconds;
    while (solver.Step(kNodesPerSlice) == Solver::Verdict::Searching && elapsed() < request.limitSeconds && !stop) {
        if (request.progress && elapsed() >= nextProgress) {
            request.progress(solver.statesSearched(), elapsed());
            nextProgress = elapsed() + kProgressSeconds;
        }
    }

    LevelSolution solution;
    solution.statesSearched = solver.statesSearched();
    solution.difficulty = RandomPatientPlays(model, start.state);
    if (solver.verdict() == Solver::Verdict::Unwinnable) solution.verdict = LevelSolution::Verdict::Unwinnable;
    if (solver.verdict() == Solver::Verdict::Winnable) {
        const std::string script = TapScriptOf(solver.plan(), model.level());
        std::string outcome;
        if (ReplayWins(request.levelText, request.levelNumber, script, &outcome)) {
            solution.verdict = LevelSolution::Verdict::Winnable;
            solution.plan = solver.plan();
            solution.tapScript = script;
            if (request.ratePlays > 0) solution.rating = RatePlayers(model, start.state, solver, request.ratePlays);
        } else {
            solution.note = "the plan found did not win in the simulator (" + outcome + ")";
        }
    }
    solution.seconds = elapsed();
    return solution;
}

}  // namespace

LevelSolution SolveLevel(const SolveRequest& request) { return Solve(request, std::atomic<bool>(false)); }

void SolveLevels(const std::vector<SolveRequest>& requests, int jobs,
                 const std::function<bool(size_t, const LevelSolution&)>& solved) {
    struct Outcome {
        LevelSolution solution;
        std::exception_ptr failure;
    };
    std::vector<std::optional<Outcome>> outcomes(requests.size());
    std::mutex lock;
    std::condition_variable finished;
    const size_t threads = std::min(static_cast<size_t>(std::max(jobs, 1)), requests.size());
    // On several threads the largest levels are started first, so that the longest search does not
    // begin last and keep every other thread waiting on it; on one, each goes out as soon as it is
    // solved. The solutions go out in the requests' order either way.
    std::vector<size_t> startOrder(requests.size());
    std::iota(startOrder.begin(), startOrder.end(), size_t{0});
    if (threads > 1) {
        std::vector<size_t> customers(requests.size());
        for (size_t i = 0; i < requests.size(); ++i) customers[i] = CustomersOf(requests[i]);
        std::stable_sort(startOrder.begin(), startOrder.end(), [&](size_t a, size_t b) { return customers[a] > customers[b]; });
    }
    std::atomic<size_t> next = 0;
    std::atomic<bool> stop = false;
    auto solveNext = [&] {
        for (size_t n; !stop && (n = next++) < requests.size();) {
            const size_t i = startOrder[n];
            Outcome outcome;
            try {
                outcome.solution = Solve(requests[i], stop);
            } catch (...) {
                outcome.failure = std::current_exception();
            }
            {
                const std::lock_guard held(lock);
                outcomes[i] = std::move(outcome);
            }
            finished.notify_one();
        }
    };
    // Joined when this returns (the browser's library has no std::jthread), after the stop below.
    struct Workers {
        std::vector<std::thread> threads;
        ~Workers() {
            for (std::thread& thread : threads) thread.join();
        }
    } workers;
    for (size_t t = 0; t < threads; ++t) workers.threads.emplace_back(solveNext);
    // However this returns, the workers stop before what they fill goes away.
    const struct StopWorkers {
        std::atomic<bool>& stop;
        ~StopWorkers() { stop = true; }
    } stopWorkers{stop};

    for (size_t i = 0; i < requests.size(); ++i) {
        Outcome outcome;
        {
            std::unique_lock held(lock);
            finished.wait(held, [&] { return outcomes[i].has_value(); });
            outcome = std::move(*outcomes[i]);
        }
        if (outcome.failure) std::rethrow_exception(outcome.failure);
        if (!solved(i, outcome.solution)) return;
    }
}
