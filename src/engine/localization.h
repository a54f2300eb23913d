#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui_event.h"

namespace engine {

class Preferences;

// Terms per language from a table {"languages": [...], "terms": {"Key": {"English": ...}}},
// and the current language by name.
//
// The current language may be set to any name: an unknown name is kept (and read back) as
// the current language, but translations then fall back to English. A term missing in the
// current language also falls back to English; an unknown term translates to itself, with
// one log line per term.
class Localization {
  public:
    static constexpr const char* kEnglish = "English";

    // The game's table: <asset root>/Localization/terms.json, loaded on first use and again
    // after the asset root changes.
    static Localization& Shared();

    // Replaces the table; false (table left empty, one log line) when it cannot be read.
    bool LoadFile(const std::string& path);
    static constexpr std::uintmax_t kMaxTableBytes = 16u << 20;
    bool LoadJson(std::string_view json);

    const std::vector<std::string>& languages() const { return languages_; }
    const std::string& currentLanguage() const { return current_; }
    // Tells the listeners when the name changes.
    void SetCurrentLanguage(std::string name);
    bool HasTerm(std::string_view term) const { return terms_.contains(term); }
    std::string Translate(std::string_view term) const;

    // The player's choice is kept in the preference store under kLanguageKey as its position
    // in languages(), so the table's order of languages must only ever grow at the end.
    static constexpr const char* kLanguageKey = "language";
    // Stores the current language; a name the table does not list is not stored (log line).
    void StoreLanguage(Preferences& prefs) const;
    // Sets the stored language, or English when none is stored; a stored value that names no
    // language of the table gets a log line and English too.
    void RestoreLanguage(const Preferences& prefs);

    // The font that covers the language's script: traditional Chinese has its own face; the
    // simplified face carries Latin too.
    static std::string FontFor(std::string_view language);
    std::string currentFont() const { return FontFor(current_); }

    // Called after every change of the current language.
    UiEvent<> onLanguageChanged;

  private:
    bool Parse(std::string_view json, const std::string& source);

    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> terms_;
    std::string current_ = kEnglish;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
