#pragma once

#include "engine/handle.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/vec.h"

// A dark cover over the whole screen with a rectangular hole over one UI target. It takes the
// pointer everywhere except inside the hole, so only the highlighted control can be used.
// Its pivot is expected at its centre.
class GuideMask : public engine::MeshGraphic {
  public:
    static inline engine::Handle<GuideMask> I;
    // Smaller squared moves of the hole's corners do not rebuild the mesh.
    static constexpr float kTolerance = 1e-10f;

    engine::Handle<engine::RectTransform> _target;
    engine::Vec2 _targetMin;
    engine::Vec2 _targetMax;
    engine::Handle<engine::RectTransform> _targetArea;

    void Init();
    void Play(const engine::RectTransform& target);
    void Close();
    void RefreshView();

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;

  protected:
    void LateUpdate() override;
    void OnPopulateMesh(engine::UiMesh& mesh) const override;

  private:
    void CopyLayout(const engine::RectTransform& from, engine::RectTransform& to) const;
};
