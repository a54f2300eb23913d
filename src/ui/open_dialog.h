#pragma once

#include <string>

// Opens a dialog over the current view the way every screen button does (other dialogs
// stay, no argument, no close action). A path without a template is logged, not thrown,
// so a button never takes the frame down.
void OpenDialog(const std::string& url);
