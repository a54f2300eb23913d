/*
 * Writes a term's translation into the Text beside it, on enable and whenever the term or language
 * changes in between.
 */
#include "engine/ui/localized_text.h"

#include "engine/localization.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"

namespace engine {

Localization& LocalizedText::localization() const {
    return source_ ? *source_ : Localization::Shared();
}

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    if (isActiveAndEnabled())
        Refresh();
}

void LocalizedText::UseLocalization(Localization& l) {
    bool live = isActiveAndEnabled();
    // Unsubscribes while source_ still names the old table, since listener_ belongs to that one.
    if (live)
        OnDisable();
    source_ = &l;
    if (live)
        OnEnable();
}

void LocalizedText::Refresh() {
    Text* text = gameObject().GetComponent<Text>();
    // An empty term leaves the existing text and font untouched.
    if (!text || term_.empty())
        return;
    text->SetText(localization().Translate(term_));
    if (followFont_)
        text->SetFont(localization().currentFont());
}

void LocalizedText::OnEnable() {
    listener_ = localization().onLanguageChanged.AddListener([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    // The listener captures this, so it must not outlast the component.
    localization().onLanguageChanged.RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace engine
