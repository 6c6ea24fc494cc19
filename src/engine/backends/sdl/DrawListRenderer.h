#pragma once
// Draws a frame's draw lists with an SDL renderer: the camera passes in order (clear, then
// the pass's triangles and text scissored to its viewport and to any clip of a command),
// the blur of a pass that asks for it, then the interface on top. The same code draws into
// the window and into an off-screen surface.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backends/sdl/SpanRasteriser.h"
#include "engine/backends/sdl/TextCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSubmission.h"
#include "engine/ui/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class DrawListRenderer {
public:
    // Box blur radius in pixels; three rounds come close to a soft Gaussian.
    static constexpr int kBlurRadius = 6;
    static constexpr int kBlurRounds = 3;
    // Filling directly, triangles with a smaller box are drawn, not weighed (see DrawSubmission).
    static constexpr float kMinCullBox = 1024;

    DrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts,
                     std::shared_ptr<const TextMetrics> metrics);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // A whole frame: black, every pass, then `overlay` (the interface) over the full size.
    void DrawFrame(const FrameDrawList& frame, const DrawList* overlay);
    // One list scissored to a rectangle (pixels, top-left origin); `planned`: m_plan already
    // holds its plan.
    void DrawListIn(const DrawList& list, int x, int y, int w, int h, bool planned = false);
    // Blurs what is already drawn inside a rectangle.
    void Blur(int x, int y, int w, int h);

    TextCache& textCache() { return m_text; }

    // The surface a software renderer draws into: triangles are then filled into it directly
    // (see SpanRasteriser), text and the rest still go through the renderer. Null: all through
    // the renderer.
    void SetPixelTarget(SDL_Surface* surface);

private:
    void DrawText(const DrawText& t);
    void SetClip(const DrawCommand& c, const SDL_Rect& view);
    static SDL_Rect ClipRect(const DrawCommand& c, const SDL_Rect& view);
    void FillRuns(const DrawSubmission::CommandRuns& runs, const SDL_Rect& clip);
    // What the renderer has queued must land before pixels are written directly.
    void FlushQueued();

    SDL_Renderer* m_renderer;
    std::shared_ptr<const TextMetrics> m_metrics;
    TextCache m_text;
    DrawSubmission m_plan, m_overlayPlan;
    std::vector<TextLayout::Line> m_lines;
    std::string m_joinedLine; // a line without its word joiners
    std::vector<TextLayout::Line> m_fitScratch;
    std::vector<uint32_t> m_pixels, m_blurTemp, m_blurSums;
    SDL_Texture* m_blurTexture = nullptr;
    int m_blurW = 0, m_blurH = 0;
    int m_targetW = 0, m_targetH = 0;
    PixelTarget m_pixelTarget;
    bool m_queued = false; // the renderer may hold drawing not yet in the surface
};

} // namespace engine
