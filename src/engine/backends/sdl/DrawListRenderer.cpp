/*
 * Draws each camera's list into its viewport and then an optional overlay across the whole target.
 * A plan held in m_plan turns a list into runs of triangles and solid rectangles, which go to SDL
 * or, when a pixel target is set, straight into the surface's memory. Text, clears and blur go
 * through SDL in both cases, so m_queued records that SDL may still hold work which has to reach
 * the surface before pixels are written directly.
 */
#include "engine/backends/sdl/DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One direction of a box blur over ARGB pixels: `along` steps within a run, `across` between
// runs. Edges repeat the border pixel, so a blurred sky does not darken at the edges.
void BoxBlurRuns(const uint32_t* in, uint32_t* out, int runLen, int runs, int along, int across,
                 int r) {
    // The input and output must not overlap, because the sliding window reads source pixels it has
    // already passed. Channels are summed separately, so their order within the pixel does not
    // matter.
    const int window = 2 * r + 1;
    for (int run = 0; run < runs; ++run) {
        const uint32_t* src = in + static_cast<ptrdiff_t>(run) * across;
        uint32_t* dst = out + static_cast<ptrdiff_t>(run) * across;
        auto at = [&](int i) {
            return src[static_cast<ptrdiff_t>(std::clamp(i, 0, runLen - 1)) * along];
        };
        // Starts with the window centred on pixel 0; the positions left of it count the border
        // pixel again.
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            const uint32_t p = at(i);
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 0xFF;
        }
        // Sliding the window costs the same for any radius. With r = 1 and values 10, 20, 40 the
        // first sum is 10 + 10 + 20 = 40, giving 13; adding 40 and dropping 10 makes 70, giving
        // 23.
        for (int i = 0; i < runLen; ++i) {
            uint32_t v = 0;
            // Adding half the window rounds to nearest. The average never exceeds 255, so no
            // channel spills into the next.
            for (int c = 0; c < 4; ++c)
                v |= ((sum[c] + window / 2) / window) << (8 * c);
            dst[static_cast<ptrdiff_t>(i) * along] = v;
            const uint32_t add = at(i + r + 1), drop = at(i - r);
            // The difference may wrap below zero, but unsigned arithmetic wraps back and the sum
            // stays exact.
            for (int c = 0; c < 4; ++c)
                sum[c] += ((add >> (8 * c)) & 0xFF) - ((drop >> (8 * c)) & 0xFF);
        }
    }
}

// The vertical direction of the same blur, row by row: a running sum per column, so the
// pixels are read in memory order (a column at a time misses the cache on every pixel).
// Gives exactly what BoxBlurRuns gives down the columns.
void BoxBlurColumns(const uint32_t* in, uint32_t* out, int w, int h, int r,
                    std::vector<uint32_t>& sums) {
    const int window = 2 * r + 1;
    // Four sums per column, zeroed on every call because the caller's buffer still holds the
    // previous round.
    sums.assign(static_cast<size_t>(w) * 4, 0);
    auto row = [&](int y) { return in + static_cast<ptrdiff_t>(std::clamp(y, 0, h - 1)) * w; };
    for (int y = -r; y <= r; ++y) {
        const uint32_t* src = row(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                sums[4 * x + c] += (src[x] >> (8 * c)) & 0xFF;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = out + static_cast<ptrdiff_t>(y) * w;
        // Both rows are clamped to the image, so near the top and bottom the border row is added
        // or dropped repeatedly.
        const uint32_t *add = row(y + r + 1), *drop = row(y - r);
        for (int x = 0; x < w; ++x) {
            uint32_t v = 0;
            uint32_t* sum = &sums[4 * static_cast<size_t>(x)];
            for (int c = 0; c < 4; ++c) {
                v |= ((sum[c] + window / 2) / window) << (8 * c);
                sum[c] += ((add[x] >> (8 * c)) & 0xFF) - ((drop[x] >> (8 * c)) & 0xFF);
            }
            dst[x] = v;
        }
    }
}

} // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts,
                                   std::shared_ptr<const TextMetrics> metrics)
    : m_renderer(renderer), m_metrics(std::move(metrics)), m_text(renderer, std::move(fonts)) {}

DrawListRenderer::~DrawListRenderer() {
    // SDL_DestroyRenderer frees the renderer's textures too, so this object has to go before the
    // renderer does.
    if (m_blurTexture) SDL_DestroyTexture(m_blurTexture);
}

void DrawListRenderer::DrawFrame(const FrameDrawList& frame, const DrawList* overlay) {
    // Read every frame, so a resized target is picked up before anything is planned or clipped.
    SDL_GetRendererOutputSize(m_renderer, &m_targetW, &m_targetH);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_queued = true;
    // An interface that hides the whole frame (a solid panel) leaves the cameras' passes out.
    bool hidden = false;
    if (overlay) {
        // DrawListIn and the fills read m_plan, and each camera pass plans into it anew. The
        // overlay is therefore planned first and swapped aside, where the passes cannot overwrite
        // it. CoversView has to be asked before the swap back.
        std::swap(m_plan, m_overlayPlan);
        m_plan.Plan(*overlay, 0, 0, static_cast<float>(m_targetW), static_cast<float>(m_targetH));
        hidden = m_plan.CoversView();
        std::swap(m_plan, m_overlayPlan);
    }
    for (const FrameDrawList::CameraPass& pass : frame.passes) {
        if (hidden) break;
        const int x = static_cast<int>(std::lround(pass.viewportX));
        const int y = static_cast<int>(std::lround(pass.viewportY));
        // The size comes from the rounded edges, not from a rounded width, so neighbouring
        // viewports meet exactly. Views at 0 and 100.5, each 100.5 wide, become 0..101 and
        // 101..201, with no gap or overlap.
        const int w = static_cast<int>(std::lround(pass.viewportX + pass.viewportW)) - x;
        const int h = static_cast<int>(std::lround(pass.viewportY + pass.viewportH)) - y;
        if (w <= 0 || h <= 0) continue;
        if (pass.clear) {
            // A clear replaces what earlier cameras drew in this viewport, opaque.
            const SDL_Rect r{x, y, w, h};
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            const Color32 c = pass.clearColor.ToColor32();
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(m_renderer, &r);
            m_queued = true;
        }
        DrawListIn(pass.list, x, y, w, h);
        // The blur takes in everything drawn so far in this viewport, including earlier cameras'
        // output; later passes and the overlay stay sharp.
        if (pass.blur) Blur(x, y, w, h);
    }
    if (overlay) {
        // Brings back the plan made at the top of the frame, so the overlay is not planned twice.
        std::swap(m_plan, m_overlayPlan);
        DrawListIn(*overlay, 0, 0, m_targetW, m_targetH, true);
        std::swap(m_plan, m_overlayPlan);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_text.EndFrame();
}

// Falls back to drawing through SDL first, and switches to direct writing only for an ARGB8888
// surface that needs no locking. Only the pixel pointer is kept, so the surface must stay alive
// until another target or null is set.
void DrawListRenderer::SetPixelTarget(SDL_Surface* surface) {
    m_pixelTarget = {};
    // Both plans get the same settings, because they trade places during a frame.
    for (DrawSubmission* p : {&m_plan, &m_overlayPlan}) {
        p->SetTiling(true);
        p->SetMinCullBox(0);
    }
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return;
    // The pitch is in bytes per row; four bytes make one pixel.
    m_pixelTarget = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                     surface->h};
    for (DrawSubmission* p : {&m_plan, &m_overlayPlan}) {
        p->SetTiling(false);
        p->SetMinCullBox(kMinCullBox);
    }
}

// SDL batches its drawing. Without this, text or a clear issued earlier could be carried out later
// and land on top of pixels written directly.
void DrawListRenderer::FlushQueued() {
    if (!m_queued) return;
    SDL_RenderFlush(m_renderer);
    m_queued = false;
}

// A negative clipW means no clip, which leaves the whole view. Otherwise the edges round outwards
// to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21.
SDL_Rect DrawListRenderer::ClipRect(const DrawCommand& c, const SDL_Rect& view) {
    SDL_Rect r = view;
    if (c.clipW >= 0) {
        const int cx = static_cast<int>(std::floor(c.clipX));
        const int cy = static_cast<int>(std::floor(c.clipY));
        const SDL_Rect clip{cx, cy, static_cast<int>(std::ceil(c.clipX + c.clipW)) - cx,
                            static_cast<int>(std::ceil(c.clipY + c.clipH)) - cy};
        // A clip that misses the view gives an empty rectangle instead of whatever the failed
        // intersection left behind.
        if (!SDL_IntersectRect(&view, &clip, &r)) r = SDL_Rect{view.x, view.y, 0, 0};
    }
    return r;
}

void DrawListRenderer::SetClip(const DrawCommand& c, const SDL_Rect& view) {
    const SDL_Rect r = ClipRect(c, view);
    SDL_RenderSetClipRect(m_renderer, &r);
}

// Writes one command's runs in order into the pixel target. One flush at the start is enough,
// since nothing in the loop goes through SDL. m_plan must still hold the plan of the list being
// drawn.
void DrawListRenderer::FillRuns(const DrawSubmission::CommandRuns& runs, const SDL_Rect& clip) {
    FlushQueued();
    const std::vector<DrawVertex>& verts = m_plan.vertices();
    const PixelRect whole{clip.x, clip.y, clip.w, clip.h};
    for (uint32_t r = runs.firstRun; r < runs.firstRun + runs.runCount; ++r) {
        const DrawSubmission::Run& run = m_plan.runs()[r];
        const PixelRect tile{run.tileX, run.tileY, run.tileW, run.tileH};
        if (run.rect) {
            FillRect(m_pixelTarget, tile, run.rgba, !run.opaque);
            continue;
        }
        // A piece is bounded by its own tile, other triangles by the command's clip. Blending is
        // left out for opaque runs.
        FillTriangles(m_pixelTarget, run.piece ? tile : whole, verts.data(),
                      static_cast<uint32_t>(verts.size()), m_plan.indices().data() + run.firstIndex,
                      run.indexCount, !run.opaque);
    }
}

void DrawListRenderer::DrawListIn(const DrawList& list, int x, int y, int w, int h, bool planned) {
    // Covers a call made before the first DrawFrame, when the target size is not yet known.
    if (m_targetW == 0) SDL_GetRendererOutputSize(m_renderer, &m_targetW, &m_targetH);
    const SDL_Rect view{x, y, w, h};
    // What the rasteriser is given: hidden triangles left out, opaque runs unblended,
    // translucent slivers cut to fit their boxes (see DrawSubmission).
    if (!planned)
        m_plan.Plan(list, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                    static_cast<float>(h));
    const std::vector<DrawVertex>& verts = m_plan.vertices();
    const int vertexCount = static_cast<int>(verts.size());
    for (size_t ci = 0; ci < list.commands.size(); ++ci) {
        const DrawCommand& c = list.commands[ci];
        // Negative clipW means unclipped, so only a real clip with no width or height skips the
        // command.
        if (c.clipW >= 0 && (c.clipW <= 0 || c.clipH <= 0)) continue; // clipped away
        if (c.kind == DrawCommand::Kind::Triangles) {
            // The plan keeps one entry per command of the list, at the same index.
            const DrawSubmission::CommandRuns& runs = m_plan.commands()[ci];
            if (runs.runCount == 0 || vertexCount == 0) continue;
            if (m_pixelTarget.pixels) {
                FillRuns(runs, ClipRect(c, view));
                continue;
            }
            SetClip(c, view);
            bool tiled = false;
            // Textures named by id are not ours to have; their quads draw in their colour.
            for (uint32_t r = runs.firstRun; r < runs.firstRun + runs.runCount; ++r) {
                const DrawSubmission::Run& run = m_plan.runs()[r];
                // A piece replaces the clip with its tile. The flag makes the next ordinary run
                // restore the command's clip, and spares the call when no piece came before.
                if (run.piece) {
                    const SDL_Rect tile{run.tileX, run.tileY, run.tileW, run.tileH};
                    SDL_RenderSetClipRect(m_renderer, &tile);
                    tiled = true;
                } else if (tiled) {
                    SetClip(c, view);
                    tiled = false;
                }
                SDL_SetRenderDrawBlendMode(m_renderer,
                                           run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                if (run.rect) {
                    const SDL_Rect tile{run.tileX, run.tileY, run.tileW, run.tileH};
                    SDL_SetRenderDrawColor(m_renderer, run.rgba[0], run.rgba[1], run.rgba[2],
                                           run.rgba[3]);
                    SDL_RenderFillRect(m_renderer, &tile);
                    continue;
                }
                // Every call passes the whole vertex array and picks its triangles by the index
                // range. Positions and colours are read in place with a stride, so DrawVertex must
                // keep x and y adjacent, and its colour laid out as an SDL_Color.
                SDL_RenderGeometryRaw(m_renderer, nullptr, &verts.data()->x, sizeof(DrawVertex),
                                      reinterpret_cast<const SDL_Color*>(&verts.data()->r),
                                      sizeof(DrawVertex), nullptr, 0, vertexCount,
                                      m_plan.indices().data() + run.firstIndex,
                                      static_cast<int>(run.indexCount), sizeof(uint32_t));
            }
        } else if (c.textIndex < list.texts.size()) {
            SetClip(c, view);
            DrawText(list.texts[c.textIndex]);
            // Makes a later direct fill flush this text first, which keeps the commands' order on
            // screen.
            m_queued = true;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void DrawListRenderer::DrawText(const engine::DrawText& t) {
    if (t.text.empty() || t.fontSize <= 0 || t.color.a <= 0) return;
    const TextMetrics& m = *m_metrics;
    TextLayout::Settings s;
    s.fontSize = t.fontSize;
    s.bold = t.bold;
    s.wrap = t.wrap;
    s.maxWidth = t.width;
    if (t.bestFit) {
        // Best fit tries whole sizes from 1 up to the font size cut to an integer, so it can only
        // shrink the text.
        const int maxSize = std::max(1, static_cast<int>(t.fontSize));
        s.fontSize = static_cast<float>(
            TextLayout::BestFitSize(t.text, s, t.width, t.height, 1, maxSize, m, m_fitScratch));
    }
    TextLayout::Layout(t.text, s, m, m_lines);
    if (m_lines.empty()) return;
    // Glyphs are drawn at a whole pixel size and stretched for the rest: size 12.4 uses 12 pixels
    // at a scale of about 1.033. Sizes above the limit are scaled up from the largest one.
    const int px = std::clamp(static_cast<int>(std::lround(s.fontSize)), 1, FontSet::kMaxSize);
    const float scale = s.fontSize / static_cast<float>(px);
    const float lineH = m.LineHeight(s.fontSize);
    const float total = TextLayout::Height(m_lines.size(), s, m);
    // The alignment counts through a 3 by 3 grid row by row: 5 gives row 1, column 2, which is
    // middle right.
    const int row = static_cast<int>(t.align) / 3, col = static_cast<int>(t.align) % 3;
    float top = t.y;
    if (row == 1) top = t.y + (t.height - total) * 0.5f;
    if (row == 2) top = t.y + t.height - total;

    const Color32 tint = t.color.ToColor32();
    const std::string_view text(t.text);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view line = text.substr(m_lines[i].begin, m_lines[i].end - m_lines[i].begin);
        // Trailing blanks and line breaks would otherwise widen the line and shift centred or
        // right-aligned text.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        // An empty line still takes up its height, because y is computed from i.
        if (line.empty()) continue;
        // Word joiners only steer the line breaks; the font is not asked to draw them.
        constexpr std::string_view kJoiner = "\xE2\x81\xA0";
        if (line.find(kJoiner) != std::string_view::npos) {
            m_joinedLine.assign(line);
            for (size_t at; (at = m_joinedLine.find(kJoiner)) != std::string::npos;)
                m_joinedLine.erase(at, kJoiner.size());
            // The view now points into m_joinedLine, so it is valid only until the next line with
            // a joiner is copied there.
            line = m_joinedLine;
            if (line.empty()) continue;
        }
        const TextCache::Line& l = m_text.Get(line, px, t.bold);
        if (!l.texture) continue;
        const float w = static_cast<float>(l.width) * scale,
                    h = static_cast<float>(l.height) * scale;
        float x = t.x;
        if (col == 1) x = t.x + (t.width - w) * 0.5f;
        if (col == 2) x = t.x + t.width - w;
        // Centres the texture in the line's height, as the two may differ.
        float y = top + static_cast<float>(i) * lineH + (lineH - h) * 0.5f;
        if (scale == 1.0f) { // whole pixels keep unscaled glyphs crisp
            x = std::round(x);
            y = std::round(y);
        }
        // The cache is asked without a colour, so the tint must be set again before each copy.
        SDL_SetTextureColorMod(l.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(l.texture, tint.a);
        const SDL_FRect dst{x, y, w, h};
        SDL_RenderCopyF(m_renderer, l.texture, nullptr, &dst);
    }
}

void DrawListRenderer::Blur(int x, int y, int w, int h) {
    SDL_Rect r{x, y, w, h};
    const SDL_Rect full{0, 0, m_targetW, m_targetH};
    // Only the part on the target can be read back; a viewport entirely outside needs no blur.
    if (!SDL_IntersectRect(&r, &full, &r)) return;
    const size_t n = static_cast<size_t>(r.w) * r.h;
    m_pixels.resize(n);
    m_blurTemp.resize(n);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // If the read fails, the picture stays as it was, unblurred.
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_ARGB8888, m_pixels.data(), r.w * 4) !=
        0)
        return;
    // Each round goes across into m_blurTemp and down back into m_pixels, so the result ends in
    // m_pixels whatever the number of rounds. Repeated box blurs come close to a Gaussian one.
    for (int k = 0; k < kBlurRounds; ++k) {
        BoxBlurRuns(m_pixels.data(), m_blurTemp.data(), r.w, r.h, 1, r.w, kBlurRadius);
        BoxBlurColumns(m_blurTemp.data(), m_pixels.data(), r.w, r.h, kBlurRadius, m_blurSums);
    }
    // The texture is reused while the size stays the same, so viewports of different sizes blurred
    // in one frame recreate it each time. After a failed creation the null pointer makes the next
    // call try again.
    if (!m_blurTexture || m_blurW != r.w || m_blurH != r.h) {
        if (m_blurTexture) SDL_DestroyTexture(m_blurTexture);
        m_blurTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
        m_blurW = r.w;
        m_blurH = r.h;
        if (!m_blurTexture) return;
        // The blurred pixels replace the sharp ones instead of mixing with them.
        SDL_SetTextureBlendMode(m_blurTexture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(m_blurTexture, nullptr, m_pixels.data(), r.w * 4);
    SDL_RenderCopy(m_renderer, m_blurTexture, nullptr, &r);
    m_queued = true;
}

} // namespace engine
