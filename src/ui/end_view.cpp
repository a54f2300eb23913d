/*
 * Closes a fight in two stages. Start sets the End step, releases the held direction buttons and
 * schedules the result dialog; that dialog's close callback then settles the level and opens the
 * draw view. GameManager's levelRes links both stages, picking the dialog and later deciding
 * whether the level rises.
 */
#include "ui/end_view.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/handle.h"
#include "engine/log.h"
#include "framework/dialog_manager.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "game/game_step.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"

void EndView::Start() {
    GameManager* gm = GameManager::I.Get();
    if (gm) {
        gm->gameStep = GameStep::End;
        gm->isDownBtnLeft = false;
        gm->isDownBtnRight = false;
    }
    if (AudioManager::I)
        AudioManager::I->StopMusic();
    Invoke([this] { OpenDialog(); }, kDialogDelay);
    if (gm)
        AdManager::I()->LogEvent("lv_" + std::to_string(gm->level) + "_finish");
}

void EndView::OpenDialog() {
    const GameManager* gm = GameManager::I.Get();
    if (!gm || !DialogManager::I)
        return;
    const char* url = gm->levelRes ? PageConf::WinDialog : PageConf::FailDialog;
    // The callback may outlive this view, so it holds a handle that reads absent then, not a bare
    // this.
    engine::Handle<EndView> self(this);
    try {
        DialogManager::I->Open(url, true, "", [self] {
            if (EndView* view = self.Get())
                view->OnCloseDialog();
        });
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("dialog ") + url + " not opened: " + e.what());
    }
}

void EndView::OnCloseDialog() {
    GameManager* gm = GameManager::I.Get();
    if (!gm)
        return;
    // Both asks look at the level that was just played, won or lost.
    if (gm->level == 1)
        AdManager::I()->ShowAssess();
    if (gm->level >= 2)
        AdManager::I()->ShowInterstitial("time");
    // After the asks above, which need the old number, and before UploadData and InitLevel, which
    // run with the new one. A loss repeats the level; a win at kMaxLevel stays there.
    if (gm->levelRes)
        gm->level = std::min(gm->level + 1, GameManager::kMaxLevel);
    gm->UploadData();
    gm->InitLevel();
    if (ViewManager::I)
        ViewManager::I->Open(PageConf::DrawView);
}
