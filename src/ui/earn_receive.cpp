#include "ui/earn_receive.h"

#include <exception>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

void EarnReceive::Awake() {
    for (int i = 0; i < kPieces; ++i) {
        try {
            engine::SceneObject& piece = world().Instantiate(singleTemplate, &gameObject());
            piece.SetActive(false);
            pool.emplace_back(&piece);
        } catch (const std::exception& e) {
            engine::Log::Line("EarnReceive: no coin piece (" + std::string(e.what()) + ")");
            return;
        }
    }
}

void EarnReceive::OnEnable() {
    for (const auto& handle : pool) {
        engine::SceneObject* piece = handle.Get();
        if (!piece)
            continue;
        piece->SetActive(true);
        if (auto* single = piece->GetComponent<EarnSingle>())
            single->Init(kTargetX, kTargetY);
    }
}
