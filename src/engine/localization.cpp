/*
 * Holds a table of texts by term and language and picks the text for the current language.
 * LoadFile and LoadJson both hand their text to Parse, which replaces the whole table or leaves it
 * empty; loading neither touches the current language nor calls the listeners. StoreLanguage and
 * RestoreLanguage turn the language name into its position in languages_ and back, so the table
 * must be loaded before either is called. Translate reads the table at each call, falling back
 * from the current language to English and then to the term.
 */
#include "engine/localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/safe_file.h"

namespace engine {

Localization& Localization::Shared() {
    static Localization shared;
    static std::string loadedRoot;
    static bool loaded = false;
    // Loaded at first use, and again when the app has moved the asset root since; the current
    // language and the listeners stay.
    if (!loaded || loadedRoot != Resources::assetRoot()) {
        // Marked before loading, so a table that fails to load is not tried again at every call,
        // only once the root changes.
        loaded = true;
        loadedRoot = Resources::assetRoot();
        shared.LoadFile(Resources::PathOf("Localization/terms.json"));
    }
    return shared;
}

bool Localization::LoadFile(const std::string& path) {
    // In one read: a slow phone spent as long copying the table through a stream as parsing it.
    const FileRead file = ReadFileUpTo(path, kMaxTableBytes);
    if (file.outcome != FileRead::Outcome::Read) {
        languages_.clear();
        terms_.clear();
        Log::Error("Localization: cannot open " + path +
                   (file.outcome == FileRead::Outcome::TooLarge ? ": larger than a table can be"
                    : file.reason.empty()                       ? ""
                                                                : ": " + file.reason));
        return false;
    }
    return Parse(file.bytes, path);
}

bool Localization::LoadJson(std::string_view json) {
    return Parse(json, "the given table");
}

bool Localization::Parse(std::string_view json, const std::string& source) {
    languages_.clear();
    terms_.clear();
    // A term unknown in the old table may be reported anew for this one.
    reported_.clear();
    try {
        nlohmann::json j = nlohmann::json::parse(json);
        for (const auto& name : j.at("languages"))
            languages_.push_back(name.get<std::string>());
        for (const auto& [term, byLanguage] : j.at("terms").items()) {
            auto& row = terms_[term];
            for (const auto& [language, text] : byLanguage.items())
                row[language] = text.get<std::string>();
        }
    } catch (const std::exception& e) {
        // Rows read before the error are dropped, so no half-filled table stays.
        languages_.clear();
        terms_.clear();
        Log::Error("Localization: cannot read " + source + ": " + e.what());
        return false;
    }
    return true;
}

void Localization::SetCurrentLanguage(std::string name) {
    if (name == current_)
        return;
    // The name is set before the listeners run, so a listener that calls Translate gets the new
    // language.
    current_ = std::move(name);
    onLanguageChanged.Invoke();
}

void Localization::StoreLanguage(Preferences& prefs) const {
    const auto it = std::find(languages_.begin(), languages_.end(), current_);
    if (it == languages_.end()) {
        Log::Line("Localization: \"" + Log::Printable(current_) +
                  "\" is not a language of the table; not stored");
        return;
    }
    prefs.SetInt(kLanguageKey, static_cast<int>(it - languages_.begin()));
}

void Localization::RestoreLanguage(const Preferences& prefs) {
    if (!prefs.HasKey(kLanguageKey)) {
        SetCurrentLanguage(kEnglish);
        return;
    }
    const int index = prefs.GetInt(kLanguageKey, 0);
    // Checked against the loaded table: with 3 languages, 0 to 2 pass and 3 falls back to English.
    // With an empty table every index fails.
    if (index < 0 || index >= static_cast<int>(languages_.size())) {
        Log::Line("Localization: stored language " + std::to_string(index) +
                  " is not one of the table's " + std::to_string(languages_.size()) +
                  "; using English");
        SetCurrentLanguage(kEnglish);
        return;
    }
    SetCurrentLanguage(languages_[static_cast<std::size_t>(index)]);
}

std::string Localization::Translate(std::string_view term) const {
    auto row = terms_.find(term);
    if (row == terms_.end()) {
        // insert reports whether the term is new, so only its first miss is logged; reported_ is
        // mutable because this method is const.
        if (reported_.insert(std::string(term)).second)
            Log::Line("Localization: unknown term \"" + std::string(term) + "\"");
        return std::string(term);
    }
    if (auto it = row->second.find(current_); it != row->second.end())
        return it->second;
    if (auto it = row->second.find(kEnglish); it != row->second.end())
        return it->second;
    return std::string(term);
}

std::string Localization::FontFor(std::string_view language) {
    // An exact match; any other name, in the table or not, gets the simplified face.
    if (language == "Chinese(Traditional)")
        return "Fonts/InkbrawlTC-Bold.otf";
    return "Fonts/InkbrawlSC-Bold.otf";
}

}  // namespace engine
