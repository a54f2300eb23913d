#pragma once

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/reference_screen.h"
#include "engine/render_device.h"
#include "platform/sdl/draw_culling.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_texture.h"
#include "platform/sdl/software_pictures.h"

namespace engine {

// Draws through the SDL renderer, either into a window or into an RGBA picture in memory
// (software renderer, same bytes on every run). A frame's draws wait until it is shown or
// read, so that what a later draw hides is never drawn; each then takes the plainest SDL
// call that gives its pixels: upright pictures are copied (without blending where they are
// opaque), flat rectangles filled, the rest drawn as triangles. The frame is drawn in the
// output's game rectangle (SDL's viewport); the clear fills the margins around it.
class SdlRenderDevice : public RenderDevice {
  public:
    // The most bytes pictures decoded from files may hold: past it, those drawn longest ago go
    // back to their files until drawn again. Every level brings pictures of its own, and
    // memory (a GPU's on a phone) would otherwise hold all the pictures ever shown.
    static constexpr std::size_t kDecodedPictureBudget = 48u << 20;

    static constexpr int kOffscreenWidth = engine::kReferenceScreenWidth;
    static constexpr int kOffscreenHeight = engine::kReferenceScreenHeight;

    // A renderer for the window: SDL's software renderer, or the one SDL_RENDER_DRIVER names
    // (with vsync when it offers it); nullptr with a log line when SDL cannot make one. The
    // window must outlive the device.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window& window);
    // A software renderer on a picture in memory; needs no video subsystem. nullptr with a
    // log line when SDL cannot make one. The game letterboxes itself in it unless asked to
    // draw on the whole picture.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width = kOffscreenWidth,
                                                      int height = kOffscreenHeight,
                                                      Framing framing = Framing::Letterbox);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 outputSize() const override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height,
                                           const std::uint8_t* rgba) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) override;
    void DrawImage(const Texture* texture, Rect dst, Vec2 uv0, Vec2 uv1, Color tint) override;
    void FillRect(Rect rect, Color color) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void Present() override;
    bool SaveScreenshot(const std::string& pngPath) override;

    // Kept layers: render-target textures in the output's format.
    std::shared_ptr<Texture> CreateLayer() override;
    void ClearLayer(const Texture& layer) override;
    void DrawIntoLayer(const Texture& layer, std::span<const Vertex2D> vertices,
                       std::span<const int> indices) override;
    void DrawLayer(const Texture& layer, Rect area) override;

    // The whole output as it is drawn, margins too, as RGBA bytes (nullptr with a log line
    // when it cannot be read).
    SdlSurfacePtr Snapshot();

    // Draws what waits; Present and SaveScreenshot do it themselves.
    void Flush();
    // How many SDL draws the last flush made: what is hidden, see-through or off the output
    // is not drawn at all.
    int drawsLastFlush() const { return drawsLastFlush_; }
    bool vsync() const { return vsync_; }
    // The offscreen picture with everything drawn so far (nullptr for a window).
    SDL_Surface* surface();
    // The textures alive and the uploads made, of the game's pictures and text.
    const TextureLedger& textureLedger() const { return *ledger_; }
    // SDL draw calls the last flush made (a cut draw makes several).
    int sdlCallsLastFlush() const { return sdlCallsLastFlush_; }
    // The name of SDL's renderer ("software", "opengl", "opengles2", ...).
    std::string rendererName() const;

    // The pictures the software renderer keeps made (nullptr for another renderer).
    const SoftwarePictures* softwarePictures() const { return pictures_.get(); }

  private:
    // Only the factories make devices.
    struct Key {
        explicit Key() = default;
    };

  public:
    SdlRenderDevice(Key, std::shared_ptr<SDL_Renderer> renderer, SdlSurfacePtr surface, bool vsync,
                    Uint32 textureFormat);

  private:
    enum class DrawKind { Clear, Fill, Copy, Geometry };
    // One waiting draw.
    struct Command {
        DrawKind kind = DrawKind::Fill;
        std::optional<SDL_Rect> clip;
        CullEntry cull;
        SDL_Color color{};
        bool blend = true;
        std::shared_ptr<const SdlTexture> texture;
        SDL_Rect src{};
        SDL_Rect dst{};    // whole pixels, as the software renderer takes them
        SDL_FRect dstF{};  // as given, for renderers that draw between pixels
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        // Made for the software renderer: drawn as 1:1 copies of it, its (0, 0) at the
        // corner of `preparedAt`.
        std::shared_ptr<SDL_Texture> prepared;
        PixelBox preparedAt;
        PixelBox preparedOpaque;  // its opaque middle on the output: copied unblended
        // A kept layer's copy: the layer, and all of it that may show (its clip).
        const SdlTexture* inkLayer = nullptr;
        PixelBox inkArea;
    };

    std::shared_ptr<Texture> MakeTexture(int width, int height, const void* rgba, int pitch);
    // The device's own texture behind `texture`, or nullptr (with a log line) for another's.
    const SdlTexture* Own(const Texture* texture, const char* what);
    bool Finite(std::initializer_list<float> values);
    // The output's size and game rectangle, read when a frame's first draw comes.
    void RefreshOutput();
    void ApplyViewport();
    // Where a draw of these game pixels may change the picture: inside the clip and the game
    // rectangle.
    PixelBox Visible(PixelBox box);
    void Queue(Command command);
    void QueueFill(Rect dst, SDL_Color color);
    void QueueGeometry(const SdlTexture* texture, std::span<const Vertex2D> vertices,
                       std::span<const int> indices);

    void Issue(const Command& c, std::span<const PixelBox> parts);
    // Sends file pictures drawn longest ago back to their files while the decoded ones hold
    // more than the budget.
    void KeepDecodedWithinBudget();
    void IssueGeometry(const Command& c);
    // Counts an SDL draw call.
    void Call(int /*result*/) { ++sdlCallsLastFlush_; }

    // The software renderer's ways (sdl_render_device_software.cpp).
    // What a copy draws from: the texture's mirrored and tinted variant where one can be made
    // (its texels mirrored to match), or the texture itself with the flip and tint still to
    // apply.
    struct CopySource {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{};
    };
    CopySource SourceOf(const Command& c);
    // Makes what a waiting draw can be copied from.
    void Prepare(Command& c);
    void IssueSoftware(const Command& c, std::span<const PixelBox> parts);
    void IssuePrepared(const Command& c, std::span<const PixelBox> parts);
    // Where a prepared picture's (0, 0) lands, and its opaque middle in the picture.
    void PlacePrepared(Command& c, PixelBox at, PixelBox opaque);
    void IssueSoftwareCopy(const Command& c, std::span<const PixelBox> parts);
    // A scaled copy's parts that show, scaled by our own stretch and copied 1:1; false when
    // it cannot give SDL's pixels that way (the caller lets SDL scale it).
    bool CopyScaledParts(const Command& c, SDL_Texture* t, SDL_Rect src, SDL_Rect dst,
                         std::span<const PixelBox> parts);
    void IssueSoftwareFill(const Command& c, const PixelBox& part);
    // A flat tile of this colour (its alpha aside), kept for the fills to come.
    SDL_Texture* SolidTile(SDL_Color color);

    // An accelerated renderer's ways (sdl_render_device_accelerated.cpp).
    void IssueAccelerated(const Command& c);

    void ApplyClip(const std::optional<SDL_Rect>& clip);
    // Draws into a render-target texture at once, then back to the output; false when SDL
    // cannot draw into it.
    template <class Draw>
    bool IntoTarget(SDL_Texture* target, Draw draw);

    // The software renderer shows a kept layer with what lies under it: a picture of the
    // draws under the layer's area with the ink over them, copied unblended instead of the
    // layer blended. Made when what is drawn under it changed and then held still for a
    // frame, and only over plain draws (fills and copies at their size or prepared); new
    // ink goes into it as into the layer.
    struct UnderDraw {
        DrawKind kind = DrawKind::Fill;
        bool blend = true;
        SDL_Color color{};
        SDL_Rect src{};
        SDL_Rect dst{};
        int flip = 0;
        std::optional<SDL_Rect> clip;
        std::uint64_t texture = 0;  // its serial
        std::uint64_t content = 0;  // a layer's version, or a hash of triangles
    };
    struct InkOver {
        std::weak_ptr<const SdlTexture> layer;
        std::uint64_t version = 0;  // changes of the layer's ink
        std::shared_ptr<SdlTexture> picture;
        bool valid = false;  // the picture holds `made` and all the ink
        PixelBox area;       // where it holds them
        std::vector<UnderDraw> made;
        std::vector<UnderDraw> seen;  // under the layer in the last frame
    };
    InkOver* InkOverOf(const SdlTexture& layer);
    static bool SameDraws(const std::vector<UnderDraw>& a, const std::vector<UnderDraw>& b);
    UnderDraw Describe(const Command& c);
    // Turns the frame's layer copies whose under-picture held still into unblended copies.
    void ShowInkOverWhatIsUnder();
    bool MakeInkOver(InkOver& over, std::size_t layerCommand, const PixelBox& area);

    SdlSurfacePtr surface_;  // destroyed after the renderer that draws into it
    std::shared_ptr<SDL_Renderer> renderer_;
    bool vsync_;
    bool software_;
    TextureKind kind_;
    bool reportedNonFinite_ = false;
    int drawsLastFlush_ = 0;
    int sdlCallsLastFlush_ = 0;
    std::shared_ptr<TextureLedger> ledger_ = std::make_shared<TextureLedger>();
    std::uint64_t frame_ = 1;  // flushes so far, for when pictures were last drawn
    std::vector<std::weak_ptr<SdlTexture>> files_;

    std::optional<SDL_Rect> clip_;  // what the next draws are clipped to
    std::optional<SDL_Rect> appliedClip_;
    bool clipApplied_ = false;
    SDL_Rect game_{};       // the game rectangle in output pixels
    PixelBox output_;       // the game rectangle in game pixels: what draws can reach
    PixelBox wholeOutput_;  // the whole output in game pixels: what the clear fills
    std::vector<Command> queue_;
    // Kept from frame to frame, so that a frame allocates nothing once they have grown: the
    // draws as the culling sees them and what shows of each, the rim of a picture's opaque
    // middle, the decoded file pictures.
    std::vector<CullEntry> entries_;
    VisibleParts visible_;
    std::vector<PixelBox> rim_;
    std::vector<PixelBox> shown_;  // what shows of a copy scaled while drawing
    std::vector<std::shared_ptr<SdlTexture>> decodedFiles_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> layerVertices_;  // one piece of a layer's triangles
    std::vector<int> layerIndices_;
    std::vector<InkOver> inkOver_;  // software only
    bool intoTarget_ = false;       // drawing into a layer's picture, not the output
    std::vector<UnderDraw> under_;

    static constexpr int kTileSize = 256;
    static constexpr std::size_t kKeptTiles = 4;
    struct SolidTileOf {
        SDL_Color color{};
        SdlTexturePtr texture;
    };
    std::vector<SolidTileOf> tiles_;              // destroyed before the renderer
    std::unique_ptr<SoftwarePictures> pictures_;  // software only; before the renderer too
};

// A 0..1 colour channel as a byte, rounded and clamped.
Uint8 ColorByte(float channel);

// Texture corners of an upright rectangle drawn as two triangles: its output rectangle, the
// texture coordinates at its upper left and lower right corners, and its one colour.
struct UprightQuad {
    Rect dst;
    Vec2 uv0;
    Vec2 uv1;
    Color tint;
};
// Whether four corners and six indices are such a rectangle (within a thousandth of a pixel),
// its texture upright too.
std::optional<UprightQuad> AsUprightQuad(std::span<const Vertex2D> vertices,
                                         std::span<const int> indices);

}  // namespace engine
