/*
 * Passes the path to the dialog manager and turns a missing manager or a std::exception from
 * opening into a log line.
 */
#include "ui/open_dialog.h"

#include <exception>

#include "engine/log.h"
#include "framework/dialog_manager.h"

void OpenDialog(const std::string& url) {
    if (!DialogManager::I) {
        engine::Log::Line("no dialog manager to open " + url);
        return;
    }
    try {
        DialogManager::I->Open(url, false, "", nullptr);
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("dialog ") + url + " not opened: " + e.what());
    }
}
