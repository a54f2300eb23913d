#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The points in writing the save at which the program may die (a kill, a crash, a flat
// battery) and must still leave a whole save behind. Each call is the next step of the run
// and comes before the work it names.
//
// With INKBRAWL_SAVE_KILL_STEP=k in the environment every step is logged as
// "save step N: <what> <detail>" and step k kills the program (SIGKILL) before its work is
// done; k = 0 only logs. So a test can stop a save at any step it likes, without timing luck.
// `detail` (the bytes about to be committed, say) appears only in those lines.
void SaveStep(std::string_view what, std::string_view detail = {});

// For tests in one process: called at every step instead of the environment's rule, with
// steps counted from 1 again. It may throw to stop the save at that step. Returns the previous
// watcher; an empty one brings the environment's rule back.
using SaveStepWatcher = std::function<void(int step, std::string_view what)>;
SaveStepWatcher SetSaveStepWatcher(SaveStepWatcher watcher);

}  // namespace engine
