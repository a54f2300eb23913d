/*
 * Ties a dialog's body to its background and close action; a closed record stays listed until
 * CloseAll.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/handle.h"
#include "engine/scene_object.h"

// The record of one opened dialog.
struct DialogItemDb {
    std::string url;
    engine::Handle<engine::SceneObject> bg;
    engine::Handle<engine::SceneObject> body;
    std::string arg;
    std::function<void()> closeCallback;
    bool isClosed = false;
};
