/*
 * Makes SDL textures from RGBA pixels or from picture files decoded when first needed, and keeps
 * mirrored or tinted copies of them. Load turns a waiting path into a texture, Variant calls it
 * and then serves copies, the last used first, and Unload destroys them all and sets the path
 * waiting again. The renderer is held weakly, since its textures die with it. Each texture made or
 * destroyed is reported to the ledger, if one is set, so its count follows what is alive.
 */
#include "platform/sdl/sdl_texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {
namespace {

// Unlike an address, a serial is not given again after its texture dies, so pictures prepared from
// one texture cannot be taken for another's. The atomic keeps serials distinct across threads.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool Plain(SDL_Color tint) {
    return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
}

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A channel modulated as SDL modulates it while drawing.
std::uint8_t Modulated(std::uint8_t channel, Uint8 by) {
    // Rounds down: 200 tinted by 128 gives 25600 / 255 = 100. A tint of 255 leaves the channel as
    // it was.
    return static_cast<std::uint8_t>(channel * by / 255);
}

// Copies 32-bit pixels with a byte per channel from `from` into `to` (packed rows),
// mirrored and tinted; `shifts` are where red, green, blue and alpha sit in a pixel.
void Transform(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int width, int height,
               const std::array<int, 4>& shifts, SDL_RendererFlip flip, SDL_Color tint) {
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool upDown = (flip & SDL_FLIP_VERTICAL) != 0;
    // The tint of each byte of a pixel in memory (little-endian: byte k holds bits 8k..).
    std::array<Uint8, 4> by{255, 255, 255, 255};
    const std::array<Uint8, 4> channels{tint.r, tint.g, tint.b, tint.a};
    // For a pixel with red at shift 16, 16 / 8 = 2 puts the red tint on byte 2; with red at shift
    // 0 it goes on byte 0. The inner loop can then tint bytes without knowing the format.
    for (std::size_t c = 0; c < 4; ++c)
        by[static_cast<std::size_t>(shifts[c] / 8)] = channels[c];
    const bool tinted = !Plain(tint);
    for (int y = 0; y < height; ++y) {
        // The output is written in order and the source read backwards: with a height of 4, upside
        // down, row 0 comes from row 3. Source rows are `fromPitch` apart, which may be more than
        // width * 4.
        const std::uint8_t* src =
            from + static_cast<std::ptrdiff_t>(upDown ? height - 1 - y : y) * fromPitch;
        std::uint8_t* dst = to + static_cast<std::ptrdiff_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p =
                src + static_cast<std::ptrdiff_t>(across ? width - 1 - x : x) * 4;
            for (std::size_t k = 0; k < 4; ++k)
                dst[x * 4 + static_cast<int>(k)] = tinted ? Modulated(p[k], by[k]) : p[k];
        }
    }
}

}  // namespace

// The caller owns the raw texture returned. `rgba` must hold bytes in R, G, B, A order whatever
// `kind.format` is, as the pixel facts are read from it before any conversion.
std::optional<MadeTexture> MakeSdlTexture(SDL_Renderer& renderer, TextureKind kind, int width,
                                          int height, const void* rgba, int pitch) {
    MadeTexture made;
    made.facts = ReadPixelFacts(static_cast<const std::uint8_t*>(rgba), width, height, pitch);
    // SDL locks only streaming textures, and MakeVariant has to lock one to read its pixels.
    const int access = kind.readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    made.texture = SDL_CreateTexture(&renderer, kind.format, access, width, height);
    if (!made.texture)
        return std::nullopt;
    // SDL_UpdateTexture does not convert: it expects the texture's own format, so other formats go
    // through a packed copy first.
    if (kind.format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made.texture, nullptr, rgba, pitch);
    } else {
        std::vector<std::uint8_t> converted(TextureLedger::BytesOf(width, height));
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, kind.format,
                          converted.data(), width * 4);
        SDL_UpdateTexture(made.texture, nullptr, converted.data(), width * 4);
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    return made;
}

std::optional<std::pair<int, int>> PngSize(const std::string& path) {
    // The signature, then the IHDR chunk: length, type, width and height (big-endian).
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
    // A file shorter than 24 bytes sets the stream's fail bit, so it is refused here along with
    // missing ones.
    if (!in || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR")
        return std::nullopt;
    const auto big = [&](std::size_t at) {
        // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The top byte is shifted as unsigned,
        // because as an int it could reach the sign bit.
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (head[at + 1] << 16) |
                                (head[at + 2] << 8) | head[at + 3]);
    };
    const int w = big(16);
    const int h = big(20);
    // A size of 2^31 or more has become negative by now and is refused with the zeros.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return std::pair{w, h};
}

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width,
                       int height, PixelFacts facts)
    : owner_(std::move(owner)),
      serial_(NextSerial()),
      texture_(texture),
      width_(width),
      height_(height),
      facts_(std::move(facts)) {}

// Nothing is decoded yet. `path_` is the load still to be done, emptied by Load; `file_` stays, so
// that Unload can ask for it again.
SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> owner, TextureKind kind, std::string path,
                       int width, int height)
    : owner_(std::move(owner)),
      serial_(NextSerial()),
      texture_(nullptr),
      width_(width),
      height_(height),
      kind_(kind),
      path_(path),
      file_(std::move(path)) {}

// Tries once: the path is cleared before anything can fail, so a picture that cannot be read costs
// one attempt and one log line, not one per draw. Unload refuses when there is no texture, so a
// failed load is final.
void SdlTexture::Load() const {
    if (texture_ || path_.empty())
        return;
    const std::string path = std::move(path_);
    path_.clear();
    // Until it is made, and if it never is, nothing of it shows.
    facts_ = PixelFacts{};
    facts_.transparent = true;
    const std::shared_ptr<SDL_Renderer> renderer = owner_.lock();
    if (!renderer)
        return;
    SdlSurfacePtr picture(IMG_Load(path.c_str()));
    // Most pictures decode as RGBA already and are used as they are: the copy cost a slow phone
    // as much as the decoding.
    SdlSurfacePtr converted;
    SDL_Surface* rgba = picture.get();
    if (picture && picture->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
        rgba = converted.get();
    }
    if (!rgba) {
        Log::Error("cannot read picture " + path + ": " + IMG_GetError());
        return;
    }
    // The size was given out before decoding, and mirrored source rectangles, variants and ledger
    // counts all rest on it; a picture of another size would break them.
    if (rgba->w != width_ || rgba->h != height_) {
        Log::Line("picture " + path + " is not the size its header gave: not drawn");
        return;
    }
    if (auto made = MakeSdlTexture(*renderer, kind_, rgba->w, rgba->h, rgba->pixels, rgba->pitch)) {
        texture_ = made->texture;
        facts_ = std::move(made->facts);
        if (ledger_)
            ledger_->Made(width_, height_);
    } else {
        Log::Error("cannot make a texture of " + path + ": " + SDL_GetError());
    }
}

SdlTexture::~SdlTexture() {
    if (ledger_) {
        for (const Kept& k : variants_) {
            if (k.texture)
                ledger_->Freed(width_, height_);
        }
        if (texture_)
            ledger_->Freed(width_, height_);
    }
    // Destroying a renderer destroys its textures too, so freeing them again here would be a
    // double free. The ledger is told above in either case.
    if (owner_.expired())
        return;
    for (const Kept& k : variants_) {
        if (k.texture)
            SDL_DestroyTexture(k.texture);
    }
    if (texture_)
        SDL_DestroyTexture(texture_);
}

std::size_t SdlTexture::decodedBytes() const {
    if (!texture_)
        return 0;
    std::size_t copies = 1;
    for (const Kept& k : variants_)
        copies += k.texture ? 1 : 0;
    return copies * TextureLedger::BytesOf(width_, height_);
}

// Refuses a texture made from pixels, which has no file to come back from, and one not loaded now.
// After success, pointers obtained from Variant are dangling and must be asked for again.
bool SdlTexture::Unload() {
    if (!texture_ || file_.empty() || owner_.expired())
        return false;
    for (const Kept& k : variants_) {
        if (!k.texture)
            continue;
        SDL_DestroyTexture(k.texture);
        if (ledger_)
            ledger_->Freed(width_, height_);
    }
    variants_.clear();
    SDL_DestroyTexture(texture_);
    if (ledger_)
        ledger_->Freed(width_, height_);
    texture_ = nullptr;
    facts_ = PixelFacts{};
    // Sets the next Load going; size and serial stay as they were.
    path_ = file_;
    return true;
}

void SdlTexture::CountIn(std::shared_ptr<TextureLedger> ledger) {
    ledger_ = std::move(ledger);
    if (!ledger_)
        return;
    // Counts what was made before the ledger came, so that later Freed calls have a Made to match.
    for (const Kept& k : variants_) {
        if (k.texture)
            ledger_->Made(width_, height_);
    }
    if (texture_)
        ledger_->Made(width_, height_);
}

bool SdlTexture::BelongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const {
    return owner_.lock() == renderer;
}

// The texture returned stays owned here and lasts until it is pushed out by newer variants,
// unloaded or destroyed with this object. Null means no such copy could be had; SourceOf then
// draws the original with SDL's flip and tint.
SDL_Texture* SdlTexture::Variant(SDL_RendererFlip flip, SDL_Color tint) const {
    Load();
    if (!texture_ || (flip == SDL_FLIP_NONE && Plain(tint)))
        return texture_;
    for (std::size_t i = 0; i < variants_.size(); ++i) {
        if (variants_[i].flip == flip && Same(variants_[i].tint, tint)) {
            // Moves the match to the front and keeps the order of the rest: A, B, C, D with C
            // asked for becomes C, A, B, D. The last entry is thus the one unused for longest.
            std::rotate(variants_.begin(), variants_.begin() + static_cast<std::ptrdiff_t>(i),
                        variants_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return variants_.front().texture;
        }
    }
    if (variants_.size() == kKeptVariants) {
        if (variants_.back().texture) {
            SDL_DestroyTexture(variants_.back().texture);
            if (ledger_)
                ledger_->Freed(width_, height_);
        }
        variants_.pop_back();
    }
    // A null result is kept as well, so a variant that cannot be made is not tried again at every
    // draw while its entry lasts.
    variants_.insert(variants_.begin(), Kept{flip, tint, MakeVariant(flip, tint)});
    if (variants_.front().texture && ledger_)
        ledger_->Made(width_, height_);
    return variants_.front().texture;
}

SDL_Texture* SdlTexture::MakeVariant(SDL_RendererFlip flip, SDL_Color tint) const {
    // Widened before multiplying, so that a huge picture cannot overflow int and slip under the
    // limit.
    if (static_cast<long long>(width_) * height_ > kMostVariantPixels)
        return nullptr;
    const std::shared_ptr<SDL_Renderer> renderer = owner_.lock();
    Uint32 format = 0;
    int access = SDL_TEXTUREACCESS_STATIC;
    void* pixels = nullptr;
    int pitch = 0;
    if (!renderer || SDL_QueryTexture(texture_, &format, &access, nullptr, nullptr) != 0 ||
        SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
        Log::Line("cannot read a texture to mirror or tint it: " + std::string(SDL_GetError()));
        return nullptr;
    }
    std::vector<std::uint8_t> made(TextureLedger::BytesOf(width_, height_));
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    // Transform needs four whole bytes. Without an alpha mask the alpha shift is 0, and the alpha
    // tint would overwrite that of the channel really at byte 0.
    const bool bytes = layout && layout->BytesPerPixel == 4 && layout->Amask != 0;
    if (bytes) {
        Transform(static_cast<const std::uint8_t*>(pixels), pitch, made.data(), width_, height_,
                  {layout->Rshift, layout->Gshift, layout->Bshift, layout->Ashift}, flip, tint);
    }
    SDL_FreeFormat(layout);
    // `made` holds its own copy of the pixels, so the lock can end before the new texture is
    // created, whether or not that succeeds.
    SDL_UnlockTexture(texture_);
    SDL_Texture* t =
        bytes ? SDL_CreateTexture(renderer.get(), format, access, width_, height_) : nullptr;
    if (!t) {
        Log::Line("cannot make a mirrored or tinted texture: " + std::string(SDL_GetError()));
        return nullptr;
    }
    // Readable as the texture it is made from (scaled from its own pixels, see
    // SoftwarePictures::ScaledParts).
    SDL_UpdateTexture(t, nullptr, made.data(), width_ * 4);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture_, &scale);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

}  // namespace engine
