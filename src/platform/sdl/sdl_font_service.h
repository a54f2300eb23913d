#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/font_service.h"

namespace engine {

// Text with SDL2_ttf. Fonts are named by their path under the assets folder; a font file
// that is missing is replaced by the game's own CJK font (one log line per name); nothing
// is read from the system's fonts, which a player's machine may not have.
class SdlFontService : public FontService {
  public:
    // Turns a font name ("Fonts/InkbrawlSC-Bold.otf") into a file path.
    using PathResolver = std::function<std::string(std::string_view name)>;

    static constexpr const char* kShippedFallbackFont = "Fonts/InkbrawlSC-Bold.otf";
    // Lines kept drawn, the least recently used going first: at most this many, holding at
    // most this many bytes of texture (a level's new numbers and names must not pile up).
    static constexpr std::size_t kLineCacheSize = 256;
    static constexpr std::size_t kLineCacheBytes = 4u << 20;
    // A font file larger than this is not read (the game's are a few hundred kB).
    static constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

    // `device` makes the line textures and must outlive the service; without one the
    // service measures but draws nothing.
    SdlFontService(PathResolver resolve, RenderDevice* device);
    ~SdlFontService() override;
    SdlFontService(const SdlFontService&) = delete;
    SdlFontService& operator=(const SdlFontService&) = delete;

    float MeasureWidth(const std::string& font, int pixelSize, std::string_view text) override;
    float LineHeight(const std::string& font, int pixelSize) override;
    std::shared_ptr<Texture> RenderLine(const std::string& font, int pixelSize,
                                        std::string_view text) override;

    std::size_t cachedLines() const { return lines_.size(); }

  private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;
    using LineKey = std::tuple<std::string, int, std::string>;
    struct LineKeyHash {
        std::size_t operator()(const LineKey& k) const;
    };
    struct CachedLine {
        std::shared_ptr<Texture> texture;
        std::list<LineKey>::iterator age;
    };

    TTF_Font* Font(const std::string& name, int pixelSize);
    FontPtr Open(const std::string& name, int pixelSize);
    FontPtr OpenFile(const std::string& path, int pixelSize);
    // The file's bytes, read at its first use and kept (the fonts read them); null when it
    // cannot be read.
    const std::string* FileBytes(const std::string& path);
    std::shared_ptr<Texture> Draw(TTF_Font& font, std::string_view text);

    PathResolver resolve_;
    RenderDevice* device_;
    bool ready_ = false;
    std::map<std::string, std::string> files_;  // by path; outlives the fonts made from it
    std::map<std::pair<std::string, int>, FontPtr> fonts_;
    std::set<std::string> reported_;
    std::unordered_map<LineKey, CachedLine, LineKeyHash> lines_;
    std::list<LineKey> age_;  // most recently used first
    std::size_t lineBytes_ = 0;
};

}  // namespace engine
