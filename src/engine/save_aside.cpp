#include "engine/save_aside.h"

#include "engine/file_preferences.h"

namespace engine {

std::string KeepSaveAside(Preferences& prefs) {
    // Only a file can be kept aside; a store in memory has nothing to lose.
    if (auto* file = dynamic_cast<FilePreferences*>(&prefs))
        return file->KeepAside();
    return "";
}

}  // namespace engine
