/*
 * Stateless helpers that search and destroy scene objects and look up atlas sprites and clip
 * lengths. A name that is not found comes back as nullptr or 0.
 */
#include "framework/engine_util.h"

#include <filesystem>

#include "engine/handle.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "framework/time_util.h"

engine::SceneObject* EngineUtil::FindDescendant(engine::SceneObject& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::SceneObject& child = root.GetChild(i);
        if (child.name() == name)
            return &child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child beats a direct second child.
        if (engine::SceneObject* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

void EngineUtil::RemoveAllChildren(engine::SceneObject* target) {
    if (!target)
        return;
    // The count is read once because Destroy does not shift the child list; looping until it is
    // empty would never end.
    const int count = target->childCount();
    for (int i = 0; i < count; ++i)
        target->GetChild(i).Destroy();
}

void EngineUtil::DestroyAfter(engine::SceneObject& target, float seconds) {
    // A handle, not a reference, because the object may be destroyed before the timer fires.
    engine::Handle<engine::SceneObject> leaving(&target);
    TimeUtil::SetTimeout(
        [leaving] {
            if (engine::SceneObject* o = leaving.Get())
                o->Destroy();
        },
        seconds);
}

std::shared_ptr<const engine::Sprite> EngineUtil::GetAtlasSprite(const std::string& AtlasName,
                                                                 const std::string& SpriteName) {
    namespace fs = std::filesystem;
    // Passing an error_code makes a failed file check read as missing instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(engine::Resources::PathOf(AtlasName), ec)) {
        engine::Log::Line("图集：" + AtlasName + "不存在，请检查！");
        return nullptr;
    }
    if (!fs::is_regular_file(engine::Resources::PathOf(AtlasName + "/" + SpriteName + ".png"),
                             ec)) {
        engine::Log::Line(AtlasName + " 图集中sprite " + SpriteName + " 不存在，请检查！");
        return nullptr;
    }
    return engine::Resources::LoadAtlasSprite(AtlasName, SpriteName);
}

float EngineUtil::GetAnimatorLength(const engine::Animator& animator, const std::string& name) {
    const auto clips = animator.clips();
    engine::Log::Line(std::to_string(clips.size()));
    for (const auto& clip : clips) {
        engine::Log::Line(clip.name);
        if (clip.name == name)
            return clip.length;
    }
    // A clip of length 0 gives the same result as a missing one.
    return 0;
}
