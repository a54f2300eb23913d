#pragma once

#include "engine/world.h"

namespace content {

inline constexpr const char* kLoadView = "UI/View/LoadView";
inline constexpr const char* kDialogBg = "UI/Common/DialogBg";
inline constexpr const char* kToast = "UI/Common/Toast";

// The loading screen, the dialogs' background and the toast.
void RegisterUiTemplates(engine::World& world);

}  // namespace content
