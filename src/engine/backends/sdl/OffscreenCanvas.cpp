/*
 * Owns a 32-bit memory surface, a software renderer on it and the DrawListRenderer that draws
 * through both. Create builds them in that order and Destroy takes them down in reverse. Pixel and
 * SavePng call Flush first, so they read finished and opaque pixels.
 */
#include "engine/backends/sdl/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

OffscreenCanvas::~OffscreenCanvas() {
    Destroy();
}

void OffscreenCanvas::Destroy() {
    m_drawer.reset(); // its textures belong to the renderer
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    // Freed after the renderer, which draws into it. The null tests let a canvas that was never
    // created be destroyed without a call into SDL.
    if (m_surface) SDL_FreeSurface(m_surface);
    m_renderer = nullptr;
    m_surface = nullptr;
    m_width = m_height = 0;
}

bool OffscreenCanvas::Create(int width, int height, std::shared_ptr<FontSet> fonts,
                             std::shared_ptr<const TextMetrics> metrics, std::string& error) {
    // Lets Create be called again for a new size; what the old canvas held is gone even if the new
    // one fails.
    Destroy();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        error = std::string("no off-screen surface: ") + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        // Frees the surface made above, so a failed Create leaves the canvas empty.
        Destroy();
        return false;
    }
    m_width = width;
    m_height = height;
    m_drawer = std::make_unique<DrawListRenderer>(m_renderer, std::move(fonts), std::move(metrics));
    m_drawer->SetPixelTarget(m_surface);
    return true;
}

void OffscreenCanvas::Flush() {
    if (!m_renderer) return;
    // Queued drawing must land before the alpha pass, or it would blend into the surface
    // afterwards.
    SDL_RenderFlush(m_renderer);
    // A frame is opaque: blending leaves rounding (and, through translucent shapes, holes) in
    // the surface's alpha, which a screenshot would show as see-through pixels.
    if (SDL_MUSTLOCK(m_surface) && SDL_LockSurface(m_surface) != 0) return;
    for (int y = 0; y < m_surface->h; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than four times the width.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * m_surface->pitch);
        for (int x = 0; x < m_surface->w; ++x)
            row[x] |= 0xFF000000u;
    }
    if (SDL_MUSTLOCK(m_surface)) SDL_UnlockSurface(m_surface);
}

// Outside the surface, or before Create, the result is a default Color32. Every other call flushes
// and walks the whole surface again, so its cost grows with the canvas size.
Color32 OffscreenCanvas::Pixel(int x, int y) {
    Color32 c;
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return c;
    Flush();
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) +
                      static_cast<ptrdiff_t>(y) * m_surface->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    // ARGB8888 keeps alpha in the top byte: 0xFF102030 gives a 0xFF, r 0x10, g 0x20 and b 0x30.
    c.a = static_cast<uint8_t>(p >> 24);
    c.r = static_cast<uint8_t>(p >> 16);
    c.g = static_cast<uint8_t>(p >> 8);
    c.b = static_cast<uint8_t>(p);
    return c;
}

bool OffscreenCanvas::SavePng(const std::string& path, std::string& error) {
    if (!m_surface) {
        error = "nothing drawn";
        return false;
    }
    Flush();
    IMG_Init(IMG_INIT_PNG); // loads the PNG writer on first use; later calls are cheap
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace engine
