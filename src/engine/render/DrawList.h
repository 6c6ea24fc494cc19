#pragma once
// What a frame looks like to a backend: per camera, an ordered list of commands in screen
// pixels (origin top-left, y down), already culled, depth-sorted back to front and fogged.
// A backend only has to draw the triangles and the text runs in order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct DrawVertex {
    float x = 0, y = 0; // pixels
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0; // texture coordinates (unused without a texture)
};

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// One run of UTF-8 text laid out by the backend inside a pixel rectangle.
struct DrawText {
    std::string text;
    float x = 0, y = 0, width = 0, height = 0; // the box, pixels, top-left origin
    float fontSize = 16;                       // pixels
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool bestFit = false; // shrink the size until the text fits the box
};

struct DrawCommand {
    enum class Kind : uint8_t { Triangles, Text } kind = Kind::Triangles;
    uint32_t firstIndex = 0; // into indices (Triangles)
    uint32_t indexCount = 0;
    uint32_t textIndex = 0; // into texts (Text)
    int texture = 0;        // 0 = untextured; other ids belong to the backend
    // Scissor rectangle in pixels; width < 0 means none.
    float clipX = 0, clipY = 0, clipW = -1, clipH = -1;
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawText> texts;
    std::vector<DrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        // Keep the text buffers for the next frame's runs, so redrawing the same labels
        // allocates nothing.
        for (DrawText& t : texts)
            spareTexts.push_back(std::move(t.text));
        texts.clear();
        commands.clear();
    }
    bool Empty() const { return commands.empty(); }

    // Appends a triangle batch; merges with the previous command when it can.
    void AddTriangles(const DrawVertex* verts, size_t vertexCount, const uint32_t* idx,
                      size_t indexCount, int texture = 0) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), verts, verts + vertexCount);
        uint32_t first = static_cast<uint32_t>(indices.size());
        for (size_t i = 0; i < indexCount; ++i)
            indices.push_back(base + idx[i]);
        if (!commands.empty()) {
            DrawCommand& last = commands.back();
            if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture &&
                last.clipW < 0 && clip.w < 0 && last.firstIndex + last.indexCount == first) {
                last.indexCount += static_cast<uint32_t>(indexCount);
                return;
            }
        }
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.firstIndex = first;
        c.indexCount = static_cast<uint32_t>(indexCount);
        c.texture = texture;
        ApplyClip(c);
        commands.push_back(c);
    }

    // The run `style` describes (its own text ignored) showing `text`; reuses a buffer of an
    // earlier frame.
    void AddText(const DrawText& style, std::string_view text) {
        std::string buffer;
        if (!spareTexts.empty()) {
            buffer = std::move(spareTexts.back());
            spareTexts.pop_back();
        }
        buffer.assign(text);
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.textIndex = static_cast<uint32_t>(texts.size());
        ApplyClip(c);
        DrawText& t = texts.emplace_back();
        t.x = style.x;
        t.y = style.y;
        t.width = style.width;
        t.height = style.height;
        t.fontSize = style.fontSize;
        t.color = style.color;
        t.align = style.align;
        t.bold = style.bold;
        t.wrap = style.wrap;
        t.bestFit = style.bestFit;
        t.text = std::move(buffer);
        commands.push_back(c);
    }

    void AddText(DrawText t) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.textIndex = static_cast<uint32_t>(texts.size());
        ApplyClip(c);
        texts.push_back(std::move(t));
        commands.push_back(c);
    }

    // Scissor for the commands that follow (scroll views); PopClip restores none.
    void PushClip(float x, float y, float w, float h) { clip = {x, y, w, h}; }
    void PopClip() { clip = {0, 0, -1, -1}; }

private:
    std::vector<std::string> spareTexts;
    struct Clip {
        float x, y, w, h;
    } clip{0, 0, -1, -1};
    void ApplyClip(DrawCommand& c) const {
        c.clipX = clip.x;
        c.clipY = clip.y;
        c.clipW = clip.w;
        c.clipH = clip.h;
    }
};

// A frame: one draw list per camera in camera order (lowest depth first), each with the
// camera's clear colour (if it clears) and its pixel viewport. The sky, when a camera shows
// it, is already the first triangles of its list.
struct FrameDrawList {
    struct CameraPass {
        bool clear = false;
        Color clearColor{0, 0, 0, 1};
        // The camera's viewport in pixels, top-left origin; the backend scissors to it.
        float viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
        float depth = 0;   // the camera's draw order
        bool blur = false; // blur what this pass drew before the next pass draws
        DrawList list;
    };
    int width = 0, height = 0; // pixels
    std::vector<CameraPass> passes;
    void Clear() {
        for (auto& p : passes)
            p.list.Clear();
    }
};

} // namespace engine
