/*
 * Measures text lines and draws them into textures, keeping what it has made at three levels: file
 * bytes by path, fonts by name and size, and drawn lines by font, size and text. A request goes
 * down these levels only as far as the first hit. Fonts read straight from the kept file bytes, so
 * the bytes must outlive them. Drawn lines are bounded by count and by texture bytes, while files
 * and fonts stay until the service ends.
 */
#include "platform/sdl/sdl_font_service.h"

#include <vector>

#include "engine/log.h"
#include "engine/safe_file.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {

std::size_t SdlFontService::LineKeyHash::operator()(const LineKey& k) const {
    const std::size_t a = std::hash<std::string>{}(std::get<0>(k));
    const std::size_t b = std::hash<int>{}(std::get<1>(k));
    const std::size_t c = std::hash<std::string>{}(std::get<2>(k));
    // The text's hash is shifted so that it does not cancel the font's when both strings are
    // equal.
    return a ^ (b * static_cast<std::size_t>(0x9E3779B97F4A7C15ull)) ^ (c << 1);
}

SdlFontService::SdlFontService(PathResolver resolve, RenderDevice* device)
    : resolve_(std::move(resolve)), device_(device) {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        Log::Line(std::string("text is off: SDL_ttf did not start: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, so they are cleared by hand before
// TTF_Quit. The file bytes go later, with the members.
SdlFontService::~SdlFontService() {
    lines_.clear();
    lineBytes_ = 0;
    fonts_.clear();
    if (ready_)
        TTF_Quit();
}

const std::string* SdlFontService::FileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end())
        return &it->second;
    FileRead read = ReadFileUpTo(path, kMaxFontBytes);
    if (read.outcome != FileRead::Outcome::Read)
        return nullptr;
    // Map entries do not move when others are added, so the pointer stays good for the fonts
    // reading from it. A failed read is not kept.
    return &files_.emplace(path, std::move(read.bytes)).first->second;
}

// Each size is a font of its own; its file is read once for all of them, as reading it in
// FreeType's small pieces cost a slow phone as much as making the font.
SdlFontService::FontPtr SdlFontService::OpenFile(const std::string& path, int pixelSize) {
    const std::string* bytes = FileBytes(path);
    if (!bytes)
        return nullptr;
    // SDL reads this memory in place without copying it. The 1 passed below hands the stream to
    // SDL_ttf, which closes it even when opening fails.
    SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    return FontPtr{in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr};
}

SdlFontService::FontPtr SdlFontService::Open(const std::string& name, int pixelSize) {
    const std::string path = resolve_ ? resolve_(name) : name;
    if (FontPtr f = OpenFile(path, pixelSize))
        return f;
    const std::string shipped = resolve_ ? resolve_(kShippedFallbackFont) : kShippedFallbackFont;
    FontPtr fallback = OpenFile(shipped, pixelSize);
    // The insert succeeds only for a name's first failure, so other sizes of the same font add no
    // more log lines.
    if (reported_.insert(name).second) {
        Log::Line("font " + name + " not found at " + path + ": " +
                  (fallback ? "using " + shipped
                            : std::string("no fallback font either, text is not drawn")));
    }
    return fallback;
}

TTF_Font* SdlFontService::Font(const std::string& name, int pixelSize) {
    if (!ready_ || pixelSize <= 0)
        return nullptr;
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    // A null font is stored too, so a font that could not be opened is not tried again at each
    // call.
    if (it == fonts_.end())
        it = fonts_.emplace(key, Open(name, pixelSize)).first;
    return it->second.get();
}

float SdlFontService::MeasureWidth(const std::string& font, int pixelSize, std::string_view text) {
    TTF_Font* f = Font(font, pixelSize);
    if (!f || text.empty())
        return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string line(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

float SdlFontService::LineHeight(const std::string& font, int pixelSize) {
    TTF_Font* f = Font(font, pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

std::shared_ptr<Texture> SdlFontService::Draw(TTF_Font& font, std::string_view text) {
    const std::string line(text);
    // Drawn in white, so that a tint multiplied in later gives exactly the tint's colour.
    SdlSurfacePtr drawn(TTF_RenderUTF8_Blended(&font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) {
        Log::Line(std::string("cannot draw a text line: ") + TTF_GetError());
        return nullptr;
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return nullptr;
    // Rows of the converted surface may be padded; the device wants them packed.
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(w) * h * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        std::copy_n(src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, w * 4,
                    packed.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }
    return device_->CreateTexture(w, h, packed.data());
}

std::shared_ptr<Texture> SdlFontService::RenderLine(const std::string& font, int pixelSize,
                                                    std::string_view text) {
    if (!device_ || text.empty())
        return nullptr;
    LineKey key{font, pixelSize, std::string(text)};
    if (auto hit = lines_.find(key); hit != lines_.end()) {
        // Splicing moves the entry to the front without invalidating the iterator kept in the
        // cached line.
        age_.splice(age_.begin(), age_, hit->second.age);
        return hit->second.texture;
    }
    TTF_Font* f = Font(font, pixelSize);
    if (!f)
        return nullptr;
    std::shared_ptr<Texture> texture = Draw(*f, text);
    if (!texture)
        return nullptr;
    const auto bytesOf = [](const Texture& t) {
        return static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()) * 4;
    };
    // Evicts from the old end until both limits hold. A 512 x 32 line takes 65536 bytes, so 64 of
    // them fill the 4 MiB. A line larger than the whole budget empties the cache and is still
    // kept. Textures a caller holds survive their eviction.
    while (!age_.empty() &&
           (lines_.size() >= kLineCacheSize || lineBytes_ + bytesOf(*texture) > kLineCacheBytes)) {
        const auto last = lines_.find(age_.back());
        lineBytes_ -= bytesOf(*last->second.texture);
        lines_.erase(last);
        age_.pop_back();
    }
    lineBytes_ += bytesOf(*texture);
    // The list gets a copy first, as the key is moved from on the next line and the cached line
    // needs the new iterator.
    age_.push_front(key);
    lines_.emplace(std::move(key), CachedLine{texture, age_.begin()});
    return texture;
}

}  // namespace engine
