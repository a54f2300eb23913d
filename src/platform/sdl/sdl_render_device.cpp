#include "platform/sdl/sdl_render_device.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/output_file.h"
#include "platform/sdl/sdl_draw_basics.h"

namespace engine {
namespace {

std::string SdlError() {
    return SDL_GetError();
}

std::shared_ptr<SDL_Renderer> Share(SDL_Renderer* renderer) {
    return std::shared_ptr<SDL_Renderer>(renderer, SdlDeleter{});
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures in the byte order of the picture drawn into, so the software renderer copies
// them without converting every pixel.
Uint32 TextureFormatFor(Uint32 target) {
    if (target == SDL_PIXELFORMAT_ABGR8888 || target == SDL_PIXELFORMAT_BGR888)
        return SDL_PIXELFORMAT_ABGR8888;
    return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Color ToSdl(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

// A one-colour picture tinted, as the renderer would modulate it.
SDL_Color Modulate(const std::array<std::uint8_t, 4>& rgba, SDL_Color tint) {
    const auto mul = [](std::uint8_t a, Uint8 b) {
        return static_cast<Uint8>(static_cast<unsigned>(a) * b / 255);
    };
    return {mul(rgba[0], tint.r), mul(rgba[1], tint.g), mul(rgba[2], tint.b), mul(rgba[3], tint.a)};
}

// Whole pixels of a rectangle as SDL's software renderer takes a floating one: each of
// x, y, width and height cut toward zero.
SDL_Rect Truncated(Rect r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

// Every pixel a rectangle between pixels touches, and every pixel it covers whole.
PixelBox Touched(Rect r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))};
}
PixelBox Covered(Rect r) {
    return {static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)),
            static_cast<int>(std::floor(r.x + r.w)), static_cast<int>(std::floor(r.y + r.h))};
}

// The texels a texture coordinate range covers, as SDL reads them from coordinates.
std::pair<int, int> Texels(float from, float to, int size) {
    const int first = static_cast<int>(from * static_cast<float>(size));
    return {first, static_cast<int>(to * static_cast<float>(size) - static_cast<float>(first))};
}

// The PNG's bytes, encoded in memory so that the file is written by one checked write: SDL's
// file output does not report a write that failed (a full disk). nullopt when SDL_image fails.
std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out)
        return std::nullopt;
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    out->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    if (IMG_SavePNG_RW(surface, out, 1) != 0)
        return std::nullopt;
    return bytes;
}

}  // namespace

Uint8 ColorByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::optional<UprightQuad> AsUprightQuad(std::span<const Vertex2D> v, std::span<const int> idx) {
    constexpr float kPixelSlack = 1e-3f;
    constexpr float kUvSlack = 1e-6f;
    if (v.size() != 4 || idx.size() != 6)
        return std::nullopt;
    std::array<int, 4> uses{};
    for (std::size_t t = 0; t < 6; t += 3) {
        const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
        if (a < 0 || b < 0 || c < 0 || a > 3 || b > 3 || c > 3 || a == b || b == c || a == c)
            return std::nullopt;
        for (const int i : {a, b, c})
            ++uses[static_cast<std::size_t>(i)];
    }
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex2D& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 <= kPixelSlack || y1 - y0 <= kPixelSlack)
        return std::nullopt;
    std::array<std::optional<float>, 2> u;  // at the left and right edge
    std::array<std::optional<float>, 2> w;  // at the top and bottom edge
    std::array<int, 4> cornerOf{};
    std::array<bool, 4> taken{};
    const SDL_Color color = ToSdl(v[0].color);
    const auto agrees = [](std::optional<float>& known, float value) {
        if (known && std::fabs(*known - value) > kUvSlack)
            return false;
        known = value;
        return true;
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Vertex2D& p = v[i];
        const bool left = std::fabs(p.position.x - x0) <= kPixelSlack;
        const bool right = std::fabs(p.position.x - x1) <= kPixelSlack;
        const bool top = std::fabs(p.position.y - y0) <= kPixelSlack;
        const bool bottom = std::fabs(p.position.y - y1) <= kPixelSlack;
        if (left == right || top == bottom || !SameColor(ToSdl(p.color), color))
            return std::nullopt;
        const int corner = (bottom ? 2 : 0) + (right ? 1 : 0);
        if (taken[static_cast<std::size_t>(corner)] || !agrees(u[right ? 1 : 0], p.uv.x) ||
            !agrees(w[bottom ? 1 : 0], p.uv.y))
            return std::nullopt;
        taken[static_cast<std::size_t>(corner)] = true;
        cornerOf[i] = corner;
    }
    // The two triangles meet along a diagonal: the corners used twice are opposite ones.
    int shared = 0;
    int diagonal = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (uses[i] == 2) {
            ++shared;
            diagonal ^= cornerOf[i];
        }
    }
    if (shared != 2 || diagonal != 3)
        return std::nullopt;
    return UprightQuad{{x0, y0, x1 - x0, y1 - y0}, {*u[0], *w[0]}, {*u[1], *w[1]}, v[0].color};
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window& window) {
    // The window draws in software unless SDL_RENDER_DRIVER asks for another renderer: the
    // game's pictures are copies and fills that SDL's software renderer makes quickly, with
    // the same pixels as the screenshots, and no graphics driver has to start first (OpenGL
    // on Mesa's llvmpipe takes longer than all the rest of the start).
    SDL_Renderer* r = nullptr;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked && SDL_strcasecmp(asked, "software") != 0) {
        r = SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!r)
            Log::Line("no " + std::string(asked) + " renderer (" + SdlError() +
                      "), drawing in software");
    }
    if (!r) {
        // The window's own pixels, without SDL first starting OpenGL to judge the driver.
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Warning("cannot create a renderer for the window: " + SdlError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    const bool vsync =
        SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const Uint32 format = IsSoftware(r) ? TextureFormatFor(SDL_GetWindowPixelFormat(&window))
                                        : Uint32{SDL_PIXELFORMAT_RGBA32};
    return std::make_unique<SdlRenderDevice>(Key{}, Share(r), nullptr, vsync, format);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height,
                                                            Framing framing) {
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("cannot create the offscreen picture: " + SdlError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
    if (!r) {
        Log::Error("cannot create the offscreen renderer: " + SdlError());
        return nullptr;
    }
    auto device = std::make_unique<SdlRenderDevice>(Key{}, Share(r), std::move(surface), false,
                                                    TextureFormatFor(SDL_PIXELFORMAT_RGBA32));
    device->SetFraming(framing);
    return device;
}

SdlRenderDevice::SdlRenderDevice(Key, std::shared_ptr<SDL_Renderer> renderer, SdlSurfacePtr surface,
                                 bool vsync, Uint32 textureFormat)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      vsync_(vsync),
      software_(IsSoftware(renderer_.get())),
      kind_{textureFormat, software_} {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    if (software_)
        pictures_ = std::make_unique<SoftwarePictures>(*renderer_, textureFormat);
}

SdlRenderDevice::~SdlRenderDevice() = default;

std::string SdlRenderDevice::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "";
}

Vec2 SdlRenderDevice::outputSize() const {
    int w = 0;
    int h = 0;
    // For a high-DPI window this is the drawable size, larger than the window's size.
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Texture> SdlRenderDevice::LoadTexture(const std::string& path) {
    // A PNG waits in its file until it is first drawn; anything else is read now.
    if (const auto size = PngSize(path)) {
        auto t = std::make_shared<SdlTexture>(renderer_, kind_, path, size->first, size->second);
        t->CountIn(ledger_);
        files_.push_back(t);
        return t;
    }
    SdlSurfacePtr picture(IMG_Load(path.c_str()));
    if (!picture) {
        Log::Error("cannot read picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    std::shared_ptr<Texture> t =
        rgba ? MakeTexture(rgba->w, rgba->h, rgba->pixels, rgba->pitch) : nullptr;
    if (!t)
        Log::Error("cannot make a texture of " + path + ": " + SdlError());
    return t;
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height,
                                                        const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Line("refused a texture of " + std::to_string(width) + " x " + std::to_string(height) +
                  (rgba ? "" : " without pixels"));
        return nullptr;
    }
    std::shared_ptr<Texture> t = MakeTexture(width, height, rgba, width * 4);
    if (!t) {
        Log::Error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                   " texture: " + SdlError());
    }
    return t;
}

std::shared_ptr<Texture> SdlRenderDevice::MakeTexture(int width, int height, const void* rgba,
                                                      int pitch) {
    std::optional<MadeTexture> made = MakeSdlTexture(*renderer_, kind_, width, height, rgba, pitch);
    if (!made)
        return nullptr;
    auto t = std::make_shared<SdlTexture>(renderer_, made->texture, width, height,
                                          std::move(made->facts));
    t->CountIn(ledger_);
    return t;
}

const SdlTexture* SdlRenderDevice::Own(const Texture* texture, const char* what) {
    const auto* own = dynamic_cast<const SdlTexture*>(texture);
    if (!own || !own->BelongsTo(renderer_)) {
        Log::Line(std::string("skipped ") + what + " with a texture of another device");
        return nullptr;
    }
    return own;
}

bool SdlRenderDevice::Finite(std::initializer_list<float> values) {
    if (std::all_of(values.begin(), values.end(), [](float f) { return std::isfinite(f); }))
        return true;
    // Once per device: a broken transform would repeat this every frame.
    if (!reportedNonFinite_)
        Log::Line("skipped a draw with a coordinate that is not a finite number");
    reportedNonFinite_ = true;
    return false;
}

void SdlRenderDevice::Clear(Color color) {
    RefreshOutput();
    // Every frame starts without a clip.
    clip_.reset();
    Command c;
    c.kind = DrawKind::Clear;
    c.color = ToSdl(color);
    // The whole output, margins and all: no draw inside the game rectangle hides it, unless
    // that rectangle is the whole output.
    c.cull = {wholeOutput_, wholeOutput_};
    Queue(std::move(c));
}

void SdlRenderDevice::RefreshOutput() {
    const Vec2 size = outputSize();
    const Rect game = gameRect();
    game_ = {static_cast<int>(game.x), static_cast<int>(game.y), static_cast<int>(game.w),
             static_cast<int>(game.h)};
    output_ = {0, 0, game_.w, game_.h};
    wholeOutput_ = {-game_.x, -game_.y, static_cast<int>(size.x) - game_.x,
                    static_cast<int>(size.y) - game_.y};
}

void SdlRenderDevice::ApplyViewport() {
    // Set for every frame: SDL puts the viewport back to the whole output when a window
    // changes size. The clear ignores it and fills the margins too.
    // A layer's picture is in game pixels from its corner: its viewport is all of it.
    const bool game = !intoTarget_ && game_.w > 0 && game_.h > 0;
    SDL_RenderSetViewport(renderer_.get(), game ? &game_ : nullptr);
}

PixelBox SdlRenderDevice::Visible(PixelBox box) {
    box = box.Intersect(output_);
    return clip_ ? box.Intersect(BoxOf(*clip_)) : box;
}

void SdlRenderDevice::Queue(Command command) {
    command.clip = clip_;
    queue_.push_back(std::move(command));
}

void SdlRenderDevice::QueueFill(Rect dst, SDL_Color color) {
    if (color.a == 0)
        return;
    Command c;
    c.kind = DrawKind::Fill;
    c.color = color;
    c.blend = color.a != kOpaque;
    c.dst = Truncated(dst);
    c.dstF = {dst.x, dst.y, dst.w, dst.h};
    const PixelBox bounds = Visible(software_ ? BoxOf(c.dst) : Touched(dst));
    if (bounds.empty())
        return;
    c.cull = {bounds, c.blend ? PixelBox{} : (software_ ? bounds : Visible(Covered(dst)))};
    Queue(std::move(c));
}

void SdlRenderDevice::FillRect(Rect rect, Color color) {
    if (queue_.empty())
        RefreshOutput();
    if (Finite({rect.x, rect.y, rect.w, rect.h}))
        QueueFill(rect, ToSdl(color));
}

void SdlRenderDevice::DrawImage(const Texture* texture, Rect dst, Vec2 uv0, Vec2 uv1, Color tint) {
    if (queue_.empty())
        RefreshOutput();
    if (!Finite({dst.x, dst.y, dst.w, dst.h, uv0.x, uv0.y, uv1.x, uv1.y}))
        return;
    const SDL_Color color = ToSdl(tint);
    if (!texture) {
        QueueFill(dst, color);
        return;
    }
    const SdlTexture* own = Own(texture, "a picture");
    if (!own || color.a == 0)
        return;
    // Off the output or clipped away: not even decoded.
    const PixelBox bounds = Visible(software_ ? BoxOf(Truncated(dst)) : Touched(dst));
    if (bounds.empty())
        return;
    own->MarkDrawn(frame_);
    if (own->facts().transparent)
        return;
    if (own->facts().uniform) {
        QueueFill(dst, Modulate(*own->facts().uniform, color));
        return;
    }
    Command c;
    c.kind = DrawKind::Copy;
    int flip = SDL_FLIP_NONE;
    if (uv1.x < uv0.x) {
        std::swap(uv0.x, uv1.x);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uv1.y < uv0.y) {
        std::swap(uv0.y, uv1.y);
        flip |= SDL_FLIP_VERTICAL;
    }
    c.flip = static_cast<SDL_RendererFlip>(flip);
    const auto [sx, sw] = Texels(uv0.x, uv1.x, own->width());
    const auto [sy, sh] = Texels(uv0.y, uv1.y, own->height());
    const PixelBox texels =
        PixelBox{sx, sy, sx + sw, sy + sh}.Intersect({0, 0, own->width(), own->height()});
    if (texels.empty())
        return;
    c.src = {texels.x0, texels.y0, texels.x1 - texels.x0, texels.y1 - texels.y0};
    c.dst = Truncated(dst);
    c.dstF = {dst.x, dst.y, dst.w, dst.h};
    const bool opaque =
        color.a == kOpaque && own->facts().OpaqueIn(c.src.x, c.src.y, c.src.w, c.src.h);
    c.blend = !opaque;
    c.color = color;
    c.cull = {bounds, opaque ? (software_ ? bounds : Visible(Covered(dst))) : PixelBox{}};
    // Held until drawn: a text may drop its line texture before the frame is shown.
    c.texture = std::shared_ptr<const SdlTexture>(own->weak_from_this().lock(), own);
    Queue(std::move(c));
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty())
        return;
    if (queue_.empty())
        RefreshOutput();
    const SdlTexture* own = texture ? Own(texture, "geometry") : nullptr;
    if (texture && !own)
        return;
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; })) {
        Log::Line("skipped geometry with an index outside its " + std::to_string(count) +
                  " vertices");
        return;
    }
    for (const Vertex2D& v : vertices) {
        if (!Finite({v.position.x, v.position.y, v.uv.x, v.uv.y}))
            return;
    }
    if (const std::optional<UprightQuad> quad = AsUprightQuad(vertices, indices)) {
        DrawImage(texture, quad->dst, quad->uv0, quad->uv1, quad->tint);
        return;
    }
    QueueGeometry(own, vertices, indices);
}

void SdlRenderDevice::QueueGeometry(const SdlTexture* texture, std::span<const Vertex2D> vertices,
                                    std::span<const int> indices) {
    Command c;
    c.kind = DrawKind::Geometry;
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    c.firstIndex = indices_.size();
    c.indexCount = indices.size();
    Vec2 low = vertices.front().position;
    Vec2 high = low;
    bool opaque = true;
    bool seen = false;
    for (const Vertex2D& v : vertices) {
        const SDL_Color color = ToSdl(v.color);
        opaque = opaque && color.a == kOpaque;
        seen = seen || color.a != 0;
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    // A pixel past the corners: the rasterizer rounds edges either way.
    const PixelBox bounds =
        Visible(Touched({low.x - 1, low.y - 1, high.x - low.x + 2, high.y - low.y + 2}));
    if (!seen || bounds.empty())
        return;
    if (texture)
        texture->MarkDrawn(frame_);
    if (texture && texture->facts().transparent)
        return;
    opaque = opaque && (!texture || texture->facts().opaque);
    for (const Vertex2D& v : vertices) {
        vertices_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color),
                                       SDL_FPoint{v.uv.x, v.uv.y}});
    }
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    c.blend = !opaque;
    c.cull = {bounds, {}};
    if (texture)
        c.texture = std::shared_ptr<const SdlTexture>(texture->weak_from_this().lock(), texture);
    Queue(std::move(c));
}

void SdlRenderDevice::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        clip_.reset();
        return;
    }
    if (!std::isfinite(clip->x) || !std::isfinite(clip->y) || !std::isfinite(clip->w) ||
        !std::isfinite(clip->h)) {
        clip = Rect{};  // nothing sensible to keep: keep nothing
    }
    // Whole pixels that the rectangle touches; an empty one clips everything away.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + std::max(0.0f, clip->w)));
    const int y1 = static_cast<int>(std::ceil(clip->y + std::max(0.0f, clip->h)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty rectangle as "no clip"; a one-pixel strip off screen is not.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    clip_ = r;
}

void SdlRenderDevice::Flush() {
    if (queue_.empty())
        return;
    entries_.clear();
    for (const Command& c : queue_)
        entries_.push_back(c.cull);
    // Past a few boxes a cut costs more calls than the pixels it saves.
    constexpr std::size_t kMostParts = 8;
    visible_.Find(entries_, kMostParts);
    if (pictures_) {
        bool newCovers = false;
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            if (visible_.Of(i).empty())
                continue;
            Prepare(queue_[i]);
            // A prepared picture's opaque middle hides what is under it too.
            if (entries_[i].cover.empty() && !queue_[i].preparedOpaque.empty()) {
                entries_[i].cover = queue_[i].preparedOpaque;
                newCovers = true;
            }
        }
        if (newCovers)
            visible_.Find(entries_, kMostParts);
        clipApplied_ = false;
    }
    // After the pictures are made, so that what is asked of them stays the same. The draws
    // under a layer's picture are still drawn: cutting them around it changed pixels
    // elsewhere in the frame (not yet understood), so the picture saves only the blending.
    if (software_)
        ShowInkOverWhatIsUnder();
    ApplyViewport();
    drawsLastFlush_ = 0;
    sdlCallsLastFlush_ = 0;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (const std::span<const PixelBox> parts = visible_.Of(i); !parts.empty()) {
            Issue(queue_[i], parts);
            ++drawsLastFlush_;
        }
    }
    queue_.clear();
    vertices_.clear();
    indices_.clear();
    if (pictures_)
        pictures_->EndFrame();
    KeepDecodedWithinBudget();
    ++frame_;
}

void SdlRenderDevice::KeepDecodedWithinBudget() {
    std::size_t decoded = 0;
    std::erase_if(files_, [](const std::weak_ptr<SdlTexture>& t) { return t.expired(); });
    std::vector<std::shared_ptr<SdlTexture>>& held = decodedFiles_;
    held.clear();
    for (const std::weak_ptr<SdlTexture>& weak : files_) {
        std::shared_ptr<SdlTexture> t = weak.lock();
        if (t->decoded()) {
            decoded += t->decodedBytes();
            held.push_back(std::move(t));
        }
    }
    if (decoded <= kDecodedPictureBudget) {
        held.clear();  // holds none past the frame
        return;
    }
    std::sort(held.begin(), held.end(),
              [](const auto& a, const auto& b) { return a->lastDrawn() < b->lastDrawn(); });
    for (const std::shared_ptr<SdlTexture>& t : held) {
        // What this frame drew stays, whatever it costs.
        if (decoded <= kDecodedPictureBudget || t->lastDrawn() >= frame_)
            break;
        decoded -= t->decodedBytes();
        t->Unload();
    }
    held.clear();  // holds none past the frame
}

void SdlRenderDevice::ApplyClip(const std::optional<SDL_Rect>& clip) {
    const bool same = clipApplied_ && clip.has_value() == appliedClip_.has_value() &&
                      (!clip || SDL_RectEquals(&*clip, &*appliedClip_));
    if (same)
        return;
    SDL_RenderSetClipRect(renderer_.get(), clip ? &*clip : nullptr);
    appliedClip_ = clip;
    clipApplied_ = true;
}

void SdlRenderDevice::Issue(const Command& c, std::span<const PixelBox> parts) {
    if (software_)
        IssueSoftware(c, parts);
    else
        IssueAccelerated(c);
}

void SdlRenderDevice::IssueGeometry(const Command& c) {
    SDL_Renderer* r = renderer_.get();
    SDL_Texture* t = c.texture ? c.texture->sdl() : nullptr;
    const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (t) {
        // The vertex colours tint it; a tint left from a copy must not.
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, kOpaque, kOpaque, kOpaque);
        SDL_SetTextureAlphaMod(t, kOpaque);
    }
    SDL_SetRenderDrawBlendMode(r, mode);
    Call(SDL_RenderGeometry(r, t, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                            c.indexCount ? indices_.data() + c.firstIndex : nullptr,
                            static_cast<int>(c.indexCount)));
}

void SdlRenderDevice::Present() {
    Flush();
    SDL_RenderPresent(renderer_.get());
}

SDL_Surface* SdlRenderDevice::surface() {
    Flush();
    return surface_.get();
}

SdlSurfacePtr SdlRenderDevice::Snapshot() {
    Flush();
    const Vec2 size = outputSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    SdlSurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) {
        Log::Error("cannot hold a screenshot: " + SdlError());
        return nullptr;
    }
    // Read the whole output, margins too, whatever clip is set: SDL reads the viewport only.
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    clipApplied_ = false;
    const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                          shot->pixels, shot->pitch);
    if (read != 0) {
        Log::Error("cannot read the picture back: " + SdlError());
        return nullptr;
    }
    return shot;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& pngPath) {
    const SdlSurfacePtr shot = Snapshot();
    if (!shot)
        return false;
    const std::optional<std::string> png = EncodePng(shot.get());
    if (!png) {
        Log::Error("cannot encode screenshot " + pngPath + ": " + IMG_GetError());
        return false;
    }
    if (const std::string why = WriteWholeFile(pngPath, *png); !why.empty()) {
        Log::Error("cannot write screenshot " + pngPath + ": " + why);
        return false;
    }
    return true;
}

// ---- Kept layers ------------------------------------------------------------------------

std::shared_ptr<Texture> SdlRenderDevice::CreateLayer() {
    SDL_Renderer* r = renderer_.get();
    if (!SDL_RenderTargetSupported(r))
        return nullptr;
    const Rect game = gameRect();
    const int w = static_cast<int>(game.w);
    const int h = static_cast<int>(game.h);
    if (w <= 0 || h <= 0)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, kind_.format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        Log::Line("cannot make a " + std::to_string(w) + " x " + std::to_string(h) +
                  " layer: " + SdlError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Shown pixel for pixel: nothing to filter.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    auto layer = std::make_shared<SdlTexture>(renderer_, t, w, h, PixelFacts{});
    layer->CountIn(ledger_);
    if (software_) {
        std::erase_if(inkOver_, [](const InkOver& o) { return o.layer.expired(); });
        InkOver& over = inkOver_.emplace_back();
        over.layer = layer;
    }
    ClearLayer(*layer);
    return layer;
}

template <class Draw>
bool SdlRenderDevice::IntoTarget(SDL_Texture* target, Draw draw) {
    SDL_Renderer* r = renderer_.get();
    if (SDL_SetRenderTarget(r, target) != 0) {
        Log::Line("cannot draw into a layer: " + SdlError());
        return false;
    }
    intoTarget_ = true;
    draw(r);
    intoTarget_ = false;
    // SDL gives the output back its own viewport and clip.
    SDL_SetRenderTarget(r, nullptr);
    clipApplied_ = false;
    return true;
}

SdlRenderDevice::InkOver* SdlRenderDevice::InkOverOf(const SdlTexture& layer) {
    for (InkOver& over : inkOver_) {
        if (over.layer.lock().get() == &layer)
            return &over;
    }
    return nullptr;
}

void SdlRenderDevice::ClearLayer(const Texture& layer) {
    const SdlTexture* own = Own(&layer, "a layer");
    if (!own || !own->sdl())
        return;
    if (InkOver* over = InkOverOf(*own)) {
        ++over->version;
        over->valid = false;
    }
    IntoTarget(own->sdl(), [](SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
    });
}

void SdlRenderDevice::DrawIntoLayer(const Texture& layer, std::span<const Vertex2D> vertices,
                                    std::span<const int> indices) {
    const std::size_t whole = indices.size() / 3 * 3;
    if (vertices.empty() || whole == 0)
        return;
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; })) {
        Log::Line("skipped layer triangles with an index outside its " + std::to_string(count) +
                  " vertices");
        return;
    }
    for (const Vertex2D& v : vertices) {
        if (!Finite({v.position.x, v.position.y}))
            return;
    }
    const SdlTexture* own = Own(&layer, "a layer");
    if (!own || !own->sdl())
        return;
    bool opaque = true;
    const auto draw = [&](SDL_Renderer* r) {
        // In pieces, each drawn before the next: SDL keeps a buffer as large as the largest
        // batch it was given, and a stroke drawn anew may hold a hundred thousand corners.
        constexpr std::size_t kPiece = std::size_t{3} * 2048;
        for (std::size_t at = 0; at < whole; at += kPiece) {
            const std::span<const int> piece = indices.subspan(at, std::min(kPiece, whole - at));
            const auto [low, high] = std::minmax_element(piece.begin(), piece.end());
            layerVertices_.clear();
            layerIndices_.clear();
            bool pieceOpaque = true;
            for (int i = *low; i <= *high; ++i) {
                const Vertex2D& v = vertices[static_cast<std::size_t>(i)];
                const SDL_Color color = ToSdl(v.color);
                pieceOpaque = pieceOpaque && color.a == kOpaque;
                layerVertices_.push_back(
                    SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, color, SDL_FPoint{0, 0}});
            }
            for (int i : piece)
                layerIndices_.push_back(i - *low);
            opaque = opaque && pieceOpaque;
            SDL_SetRenderDrawBlendMode(r, pieceOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, nullptr, layerVertices_.data(),
                               static_cast<int>(layerVertices_.size()), layerIndices_.data(),
                               static_cast<int>(layerIndices_.size()));
            SDL_RenderFlush(r);
        }
    };
    if (!IntoTarget(own->sdl(), draw))
        return;
    InkOver* over = InkOverOf(*own);
    if (!over)
        return;
    ++over->version;
    // Opaque ink replaces what is under it alike in both; see-through ink would blend with
    // the picture under it, not with the layer's clear: made again instead.
    if (over->valid && (!opaque || !IntoTarget(over->picture->sdl(), draw)))
        over->valid = false;
}

void SdlRenderDevice::DrawLayer(const Texture& layer, Rect area) {
    if (queue_.empty())
        RefreshOutput();
    const SdlTexture* own = Own(&layer, "a layer");
    if (!own || !Finite({area.x, area.y, area.w, area.h}))
        return;
    const PixelBox box = BoxOf(Truncated(area)).Intersect({0, 0, own->width(), own->height()});
    const PixelBox bounds = Visible(box);
    if (bounds.empty())
        return;
    Command c;
    c.kind = DrawKind::Copy;
    c.src = {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    c.dst = c.src;
    c.dstF = {static_cast<float>(c.dst.x), static_cast<float>(c.dst.y), static_cast<float>(c.dst.w),
              static_cast<float>(c.dst.h)};
    c.color = kPlain;
    c.blend = true;
    c.cull = {bounds, {}};
    c.texture = std::shared_ptr<const SdlTexture>(own->weak_from_this().lock(), own);
    c.inkLayer = own;
    c.inkArea = Visible({0, 0, own->width(), own->height()});
    Queue(std::move(c));
}

namespace {

// FNV-1a over the bytes of a span.
template <class T>
std::uint64_t HashOf(std::span<const T> items, std::uint64_t h = 14695981039346656037ull) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    for (std::size_t i = 0; i < items.size_bytes(); ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

}  // namespace

SdlRenderDevice::UnderDraw SdlRenderDevice::Describe(const Command& c) {
    UnderDraw d;
    d.kind = c.kind;
    d.blend = c.blend;
    d.color = c.color;
    d.src = c.src;
    d.dst = c.dst;
    d.flip = static_cast<int>(c.flip);
    d.clip = c.clip;
    if (c.texture)
        d.texture = c.texture->serial();
    if (c.inkLayer) {
        if (const InkOver* over = InkOverOf(*c.inkLayer))
            d.content = over->version;
    }
    if (c.kind == DrawKind::Geometry) {
        d.content = HashOf(
            std::span<const int>(indices_.data() + c.firstIndex, c.indexCount),
            HashOf(std::span<const SDL_Vertex>(vertices_.data() + c.firstVertex, c.vertexCount)));
    }
    return d;
}

void SdlRenderDevice::ShowInkOverWhatIsUnder() {
    if (inkOver_.empty())
        return;
    std::erase_if(inkOver_, [](const InkOver& o) { return o.layer.expired(); });
    for (std::size_t k = 0; k < queue_.size(); ++k) {
        Command& c = queue_[k];
        InkOver* over = c.inkLayer ? InkOverOf(*c.inkLayer) : nullptr;
        if (!over || c.inkArea.empty())
            continue;
        // Described as drawn: a layer under this one counts by its ink, whether or not it
        // is shown with its own under-picture. Triangles under it (turned pictures, other
        // strokes) and pictures scaled while drawing are left to the usual way: made into a
        // picture they came out a little different from the frame's own.
        under_.clear();
        bool plainUnder = true;
        for (std::size_t j = 0; j < k; ++j) {
            const Command& u = queue_[j];
            if (u.cull.bounds.Intersect(c.inkArea).empty())
                continue;
            under_.push_back(Describe(u));
            const bool scaled = u.kind == DrawKind::Copy && !u.prepared &&
                                (u.src.w != u.dst.w || u.src.h != u.dst.h);
            plainUnder = plainUnder && u.kind != DrawKind::Geometry && !scaled;
        }
        bool ready = over->valid && over->area == c.inkArea && SameDraws(under_, over->made);
        // Made only while nothing drawn later covers part of the area: the draws under such
        // a cover were not drawn this frame, and the picture must hold all of them.
        bool coveredLater = false;
        for (std::size_t m = k + 1; m < queue_.size() && !coveredLater; ++m)
            coveredLater = !entries_[m].cover.Intersect(c.inkArea).empty();
        if (!ready && plainUnder && !coveredLater && SameDraws(under_, over->seen) &&
            MakeInkOver(*over, k, c.inkArea)) {
            over->made = under_;
            ready = true;
        }
        over->seen.swap(under_);
        if (!ready)
            continue;
        const PixelBox& a = over->area;
        c.texture = over->picture;
        c.src = c.dst = {a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
        c.dstF = {static_cast<float>(a.x0), static_cast<float>(a.y0),
                  static_cast<float>(a.x1 - a.x0), static_cast<float>(a.y1 - a.y0)};
        c.blend = false;
    }
}

bool SdlRenderDevice::MakeInkOver(InkOver& over, std::size_t layerCommand, const PixelBox& area) {
    const Command& shown = queue_[layerCommand];
    const SdlTexture& layer = *shown.inkLayer;
    over.valid = false;
    if (!over.picture) {
        SDL_Texture* t = SDL_CreateTexture(renderer_.get(), kind_.format, SDL_TEXTUREACCESS_TARGET,
                                           layer.width(), layer.height());
        if (!t)
            return false;
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        over.picture =
            std::make_shared<SdlTexture>(renderer_, t, layer.width(), layer.height(), PixelFacts{});
        over.picture->CountIn(ledger_);
    }
    const bool made = IntoTarget(over.picture->sdl(), [&](SDL_Renderer* r) {
        clipApplied_ = false;
        for (std::size_t j = 0; j < layerCommand; ++j) {
            Command& c = queue_[j];
            const PixelBox part = c.cull.bounds.Intersect(area);
            if (part.empty())
                continue;
            // As prepared for this frame, or not: asking for a picture again would change
            // when the pictures are made.
            Issue(c, std::span<const PixelBox>(&part, 1));
        }
        // The ink over it, blended as the layer's own copy would be.
        ApplyClip(std::nullopt);
        SDL_Texture* ink = layer.sdl();
        SDL_SetTextureBlendMode(ink, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(ink, kOpaque, kOpaque, kOpaque);
        SDL_SetTextureAlphaMod(ink, kOpaque);
        const SDL_Rect box{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        Call(SDL_RenderCopy(r, ink, &box, &box));
    });
    if (!made)
        return false;
    over.valid = true;
    over.area = area;
    return true;
}

bool SdlRenderDevice::SameDraws(const std::vector<UnderDraw>& a, const std::vector<UnderDraw>& b) {
    const auto same = [](const UnderDraw& x, const UnderDraw& y) {
        return x.kind == y.kind && x.blend == y.blend && SameColor(x.color, y.color) &&
               SDL_RectEquals(&x.src, &y.src) && SDL_RectEquals(&x.dst, &y.dst) &&
               x.flip == y.flip && x.clip.has_value() == y.clip.has_value() &&
               (!x.clip || SDL_RectEquals(&*x.clip, &*y.clip)) && x.texture == y.texture &&
               x.content == y.content;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace engine
