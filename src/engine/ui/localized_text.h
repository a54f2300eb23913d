#pragma once

#include <cstddef>
#include <string>

#include "engine/component.h"

namespace engine {

class Localization;

// Keeps the Text on its object showing the translation of `term` (and, with followFont, in
// the font of the current language), refreshing whenever the language changes while shown.
class LocalizedText : public Component {
  public:
    const std::string& term() const { return term_; }
    void SetTerm(std::string term);
    bool followFont() const { return followFont_; }
    void SetFollowFont(bool on) { followFont_ = on; }
    // The table to follow (default: the shared one); must outlive this component.
    void UseLocalization(Localization& l);

    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Localization& localization() const;

    std::string term_;
    bool followFont_ = true;
    Localization* source_ = nullptr;
    std::size_t listener_ = 0;
};

}  // namespace engine
