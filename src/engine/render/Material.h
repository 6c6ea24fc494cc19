#pragma once
// Surface settings shared by renderers: a tint colour, texture placement and named shader
// properties (the sky reads five of them). The names "_Color" and "_MainTex" reach the main
// colour and the main texture's offset, as shader code written against them expects. Held by
// std::shared_ptr; copying one makes an independent instance (a renderer's private material, a
// fader's own copy).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white)
        : name(std::move(name)), color(color) {}

    std::string name;
    Color color = Color::white;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

    // Setting a name that exists overwrites it in place (no allocation); a float and a
    // colour may share a name, as they are separate kinds.
    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, Color value);
    // A missing property gives 0 / clear black, like an unset shader input.
    float GetFloat(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    size_t PropertyCount() const { return properties.size(); }

    // Offset of a named texture ("_MainTex" is mainTextureOffset); a missing one gives (0, 0).
    void SetTextureOffset(std::string_view texture, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view texture) const;

private:
    enum class Kind : uint8_t { Float, Color, TextureOffset };
    struct Property {
        std::string name;
        Kind kind;
        float f = 0;
        Color c{};
        Vec2 v{};
    };
    Property* Find(std::string_view property, Kind kind);
    const Property* Find(std::string_view property, Kind kind) const;

    std::vector<Property> properties;
};

} // namespace engine
