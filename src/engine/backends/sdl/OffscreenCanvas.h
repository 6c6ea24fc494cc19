#pragma once
// A frame drawn without a display: SDL's software renderer on a memory surface. Screenshots
// and tests draw here, in window runs and headless runs alike.
#include <memory>
#include <string>

#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/math/Color.h"

struct SDL_Surface;

namespace engine {

class OffscreenCanvas {
public:
    OffscreenCanvas() = default;
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // (Re)creates the surface at a size; false with a reason on failure.
    bool Create(int width, int height, std::shared_ptr<FontSet> fonts,
                std::shared_ptr<const TextMetrics> metrics, std::string& error);

    DrawListRenderer& drawer() { return *m_drawer; }
    SDL_Renderer* renderer() const { return m_renderer; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Finishes pending drawing and makes the frame opaque; call before reading pixels.
    void Flush();
    Color32 Pixel(int x, int y);
    bool SavePng(const std::string& path, std::string& error);

private:
    void Destroy();
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<DrawListRenderer> m_drawer;
    int m_width = 0, m_height = 0;
};

} // namespace engine
