/*
 * Keeps a fixed pool of coin pieces under the receiver: Awake makes them hidden, and OnEnable
 * wakes them all and sends them from one burst point to one target. EarnSingle switches its piece
 * off at the end of the flight, so the same pieces serve the next showing.
 */
#include "ui/earn_receive.h"

#include <exception>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "services/effect2d_manager.h"

void EarnReceive::Awake() {
    for (int i = 0; i < kPieces; ++i) {
        try {
            engine::SceneObject& piece = world().Instantiate(singleTemplate, &gameObject());
            piece.SetActive(false);
            pool.emplace_back(&piece);
        } catch (const std::exception& e) {
            // One failure ends the loop, and the receiver goes on with the pieces already in the
            // pool.
            engine::Log::Line("EarnReceive: no coin piece (" + std::string(e.what()) + ")");
            return;
        }
    }
}

// Where the coins burst out, in the pieces' anchored frame (origin at the receiver's centre).
engine::Vec2 EarnReceive::BurstPoint() const {
    const Effect2dManager* effects = Effect2dManager::I.Get();
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!effects || !effects->receiveFrom || !rect)
        return {};
    // Shifts the point into the receiver's frame: (100, 50) with the centre at (20, -30) gives
    // (80, 80).
    const engine::Vec2 centre = rect->canvasCentre();
    return {effects->receiveFrom->x - centre.x, effects->receiveFrom->y - centre.y};
}

void EarnReceive::OnEnable() {
    const engine::Vec2 from = BurstPoint();
    for (const auto& handle : pool) {
        engine::SceneObject* piece = handle.Get();
        if (!piece)
            continue;
        piece->SetActive(true);
        if (auto* single = piece->GetComponent<EarnSingle>())
            single->Init(kTargetX, kTargetY, from);
    }
}
