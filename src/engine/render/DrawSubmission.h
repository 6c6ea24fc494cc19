#pragma once
// What of a draw list a software rasteriser should be given. Such a rasteriser scans each
// triangle's bounding box, and blends through a buffer of that box's size, so the cost is in
// pixels scanned, not in triangles. Per list, in a viewport:
//   - a triangle that later opaque triangles hide wholly is left out (the sky behind an
//     opaque background), as is one wholly outside the viewport;
//   - a triangle whose corners differ by at most one colour step is drawn in one colour, and
//     a large gentle blend is drawn as tiles of one colour each (at most one step across a
//     tile; an opaque tile wholly inside the triangle is a plain rectangle fill);
//   - a translucent triangle much smaller than its bounding box (a long thin ray, a sliver),
//     or a large opaque one, is drawn in pieces: the same triangle scissored to tiles that hug it,
//     halved until the triangle fills most of each tile (tiles are whole pixels and disjoint, so
//     every pixel is blended once, exactly as the whole triangle would be);
//   - what is left comes out in runs, in drawing order, each all opaque (drawn without
//     blending) or all translucent.
// Buffers are kept between lists, so steady frames do not allocate.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class DrawSubmission {
public:
    struct Run {
        uint32_t firstIndex = 0, indexCount = 0; // into indices()
        bool opaque = false;
        // A piece of a triangle: drawn scissored to this tile (whole pixels) instead of the
        // command's clip.
        bool piece = false;
        int tileX = 0, tileY = 0, tileW = 0, tileH = 0;
        // The tile filled in one colour, no triangle (pieces only).
        bool rect = false;
        uint8_t rgba[4] = {0, 0, 0, 0};
    };
    // The pieces of one command of the list, in order; Triangles commands only.
    struct CommandRuns {
        uint32_t firstRun = 0, runCount = 0;
    };

    // Pieces smaller than this many box pixels are not cut further.
    static constexpr float kMinSplitBox = 2048;
    // The same for opaque triangles (no blending buffer: the box is only scanned).
    static constexpr float kMinOpaqueSplitBox = 8192;
    // A translucent triangle is tiled while a tile holds more than this many times the
    // triangle's area inside it.
    static constexpr float kMaxBoxRatio = 1.5f;
    static constexpr int kMaxSplitDepth = 12;
    // A blend is drawn in flat tiles only where one colour step spans at least this many
    // pixels.
    static constexpr float kMinFlatTile = 24;

    // Tiling and flat tiles (above) pay only for a rasteriser that scans bounding boxes; one
    // that fills spans is better given the triangles as they are.
    void SetTiling(bool on) { m_tiling = on; }
    // Triangles whose bounding box is smaller than this many pixels are neither tested for
    // being hidden nor let hide others (0: all are); for a rasteriser that draws small ones
    // as cheaply as the test costs.
    void SetMinCullBox(float pixels) { m_minCullBox = pixels; }

    // Plans `list` for a viewport (pixels, top-left origin); the command clips are honoured.
    void Plan(const DrawList& list, float viewX, float viewY, float viewW, float viewH);

    // Whether the planned list's opaque triangles cover the centre of every pixel of the
    // viewport: nothing drawn before the list shows.
    bool CoversView() const;

    const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    const std::vector<Run>& runs() const { return m_runs; }
    // One entry per command of the planned list (empty for text commands).
    const std::vector<CommandRuns>& commands() const { return m_commands; }

    // Figures of the last plan, for benchmarks.
    uint32_t hiddenTriangles() const { return m_hidden; }
    uint32_t splitPieces() const { return m_pieces; }

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    void Cull(const DrawList& list);
    bool Outside(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    bool Hidden(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
    void Cover(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    void Emit(uint32_t a, uint32_t b, uint32_t c, bool opaque, const Box& clip);
    struct Gradient {
        float x0 = 0, y0 = 0;
        float c0[4] = {}, dx[4] = {}, dy[4] = {}; // per channel: value at (x0, y0), slopes
        bool flatten = false;
    };
    void EmitTiled(uint32_t a, uint32_t b, uint32_t c, bool opaque, const Gradient& g,
                   const Box& clip);
    static bool Inside(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float x,
                       float y);
    uint32_t FlatVertex(uint32_t v, const uint8_t rgba[4]);
    void Push(uint32_t a, uint32_t b, uint32_t c, bool opaque);
    Box ClipOf(const DrawCommand& c) const;

    Box m_view{0, 0, 0, 0};
    std::vector<DrawVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Run> m_runs;
    std::vector<CommandRuns> m_commands;
    std::vector<uint8_t> m_keep;         // per triangle of the list
    std::vector<uint32_t> m_flatIndex;   // per vertex of the list: its flat copy, if any
    std::vector<float> m_rowLo, m_rowHi; // per pixel row of the view: the span hidden
    std::vector<int> m_stack;
    uint32_t m_hidden = 0, m_pieces = 0;
    bool m_newCommand = false;
    bool m_tiling = true;
    float m_minCullBox = 0;
};

} // namespace engine
