#include "sim/AutoPlayer.h"

#include <cmath>
#include <tuple>

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/CollectSlotCtr.h"
#include "customers/Human.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "level/MealtideGame.h"
#include "shelf/ProductCtr.h"

std::optional<engine::Vec2> AutoPlayer::ChooseTap(MealtideGame& game) {
    Chess* chess = game.chess.get();
    CollectSlotCtr* spots = game.collectSlotCtr.get();
    ProductCtr* shelf = game.productCtr.get();
    if (!chess || !spots || !shelf || !spots->GetEmptyCollectSlotAvailable()) return std::nullopt;

    auto awaited = [&](int colour) {
        for (const auto& spot : spots->collectSlotList)
            if (spot && spot->human && spot->human->colorNumber == colour) return true;
        return false;
    };
    // Lower is better: (not wanted at a front, already awaited, way length).
    std::optional<std::tuple<int, int, size_t>> best;
    Slot* chosen = nullptr;
    for (Slot* slot : chess->slotList) {
        if (slot->IsEmpty()) continue;
        const std::vector<Slot*> way = chess->GetTilePathFinding(slot);
        if (!chess->CanMove(way)) continue;
        const int colour = slot->human->colorNumber;
        const auto score = std::make_tuple(shelf->GetProduct(colour) ? 0 : 1, awaited(colour) ? 1 : 0, way.size());
        if (!best || score < *best) {
            best = score;
            chosen = slot;
        }
    }
    if (!chosen) return std::nullopt;
    const engine::Vec3 p = chosen->transform().position();
    return engine::Vec2{p.x, p.z};
}

engine::Vec2 AutoPlayer::ScreenPointOf(MealtideGame& game, engine::Vec2 at) {
    engine::Vec3 world{at.x, 0, at.y};
    if (Chess* chess = game.chess.get()) {
        for (Slot* cell : chess->slotList) {
            const engine::Vec3 p = cell->transform().position();
            if (std::abs(p.x - at.x) > 1e-4f || std::abs(p.z - at.y) > 1e-4f) continue;
            if (auto* collider = cell->gameObject().GetComponent<engine::BoxCollider>())
                world = cell->transform().TransformPoint(collider->center);
            break;
        }
    }
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}
