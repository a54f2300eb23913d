/*
 * Gathers the screens' resource paths as compile-time constants, views under one folder and
 * dialogs under another. The loading screen, for one, passes DrawView to the view manager once its
 * bar is full. Renaming a constant leaves its path alone; changing the text names another
 * resource.
 */
#pragma once

// Resource paths of the views and dialogs.
struct PageConf {
    static constexpr const char* DrawView = "UI/View/DrawView";
    static constexpr const char* GameView = "UI/View/GameView";
    static constexpr const char* EndView = "UI/View/EndView";
    static constexpr const char* SetDialog = "UI/Dialog/SetDialog";
    static constexpr const char* LanguaceDialog = "UI/Dialog/LanguaceDialog";
    static constexpr const char* WinDialog = "UI/Dialog/WinDialog";
    static constexpr const char* FailDialog = "UI/Dialog/FailDialog";
    static constexpr const char* SelectDialog = "UI/Dialog/SelectDialog";
    static constexpr const char* SelectMyDialog = "UI/Dialog/SelectMyDialog";
    static constexpr const char* EnvDialog = "UI/Dialog/EnvDialog";
    static constexpr const char* SketchbookDialog = "UI/Dialog/SketchbookDialog";
    static constexpr const char* SketchbookPageDialog = "UI/Dialog/SketchbookPageDialog";
};
