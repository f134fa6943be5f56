#pragma once
// The hint's searches off its stored plan, from every settled position of random patient plays of a
// shipped level (a random customer that can leave, at every settle), each on a fresh model as the
// hint starts one, until its verdict. bench_solver reports them on the desktop and hint_answers in
// the browser's engine (web/hint-answers.mjs): the same positions on both, since the draws take
// the standard generator's numbers as they stand.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "level/LevelFile.h"
#include "sim/LevelSolve.h"
#include "solver/PlanHint.h"

struct HintAnswers {
    size_t positions = 0;
    size_t worstStates = 0;
    double worstSearchSeconds = 0;
    // The hint searches PlanHint::kSearchSecondsPerFrame of each 1/60 s frame, so a second of
    // frames holds 60 of those: the slowest answer in seconds of play.
    double WorstAnswerSeconds() const { return worstSearchSeconds / (60 * PlanHint::kSearchSecondsPerFrame); }
};

inline HintAnswers HintAnswersFromReachedPositions(const std::string& levelsDir, int levelNumber) {
    constexpr int kPlays = 12;
    const LiveGame start =
        LevelAtStart(ReadLevelFileText(levelsDir + "/ChessData_" + std::to_string(levelNumber) + ".json"), levelNumber);
    const SettledModel walker(start.level);
    HintAnswers answers;
    std::mt19937 random(static_cast<uint32_t>(levelNumber));
    for (int play = 0; play < kPlays; ++play) {
        for (ModelState position = start.state;;) {
            const auto started = std::chrono::steady_clock::now();
            const SettledModel model(start.level);
            Solver solver(model, position, PlanHint::kTranspositions);
            while (solver.Step(16) == Solver::Verdict::Searching && solver.statesSearched() < PlanHint::kSearchStates) {
            }
            answers.worstSearchSeconds = std::max(
                answers.worstSearchSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            answers.worstStates = std::max(answers.worstStates, solver.statesSearched());
            ++answers.positions;
            const std::vector<int> cells = walker.Releasable(position);
            if (cells.empty()) break;
            const TapResult tap = walker.Tap(position, cells[random() % cells.size()]);
            if (tap.outcome != TapOutcome::Settled) break;
            position = tap.next;
        }
    }
    return answers;
}
