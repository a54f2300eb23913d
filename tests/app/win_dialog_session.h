#pragma once

#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "ui/draw_session.h"
#include "ui/win_dialog.h"

// The whole game headless at the win dialog of level 1: the draw screen's level is ended as
// a win, the way the battle stage ends it, and the dialog has finished opening.
class WinDialogSession : public DrawSession {
  public:
    explicit WinDialogSession(app::SessionConfig config) : DrawSession(std::move(config)) {
        GameManager::I->levelRes = true;
        ViewManager::I->Open(PageConf::EndView);
        for (int i = 0; i < 300 && !Shown("BtnGet"); ++i)
            Step();
        StepSeconds(0.5);
    }

    WinDialog* dialog() { return world().FindObjectOfType<WinDialog>(); }
};
