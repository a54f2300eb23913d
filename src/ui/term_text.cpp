/*
 * Translates a term, then fills its numbered placeholders one value at a time.
 */
#include "ui/term_text.h"

#include "engine/localization.h"

std::string TermText(const std::string& term, std::span<const std::string> values) {
    std::string text = engine::Localization::Shared().Translate(term);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // Searching resumes after the inserted text, so a value containing its own placeholder
        // cannot loop.
        for (auto at = text.find(key); at != std::string::npos;
             at = text.find(key, at + values[i].size()))
            text.replace(at, key.size(), values[i]);
    }
    return text;
}
