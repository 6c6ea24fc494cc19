/*
 * Stores named shader values in one flat list, searched linearly by name and kind together.
 * Setters overwrite a match or append an entry; getters fall back to a default when nothing
 * matches. Two names bypass the list: "_Color" in the colour calls and "_MainTex" in the offset
 * calls go straight to public members.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kMainTexture = "_MainTex";
} // namespace

// The result points into the vector, so it holds only until the next push_back; the setters write
// through it at once.
Material::Property* Material::Find(std::string_view property, Kind kind) {
    for (auto& p : properties)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

const Material::Property* Material::Find(std::string_view property, Kind kind) const {
    for (const auto& p : properties)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    if (Property* p = Find(property, Kind::Float)) {
        p->f = value;
        return;
    }
    properties.push_back(Property{std::string(property), Kind::Float, value, {}, {}});
}

void Material::SetColor(std::string_view property, Color value) {
    // Only the colour calls redirect this name: SetFloat("_Color", 2) still appends a float entry,
    // which GetColor does not see.
    if (property == kMainColor) {
        color = value;
        return;
    }
    if (Property* p = Find(property, Kind::Color)) {
        p->c = value;
        return;
    }
    properties.push_back(Property{std::string(property), Kind::Color, 0, value, {}});
}

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property, Kind::Float);
    return p ? p->f : 0.0f;
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    const Property* p = Find(property, Kind::Color);
    return p ? p->c : Color::clear;
}

void Material::SetTextureOffset(std::string_view texture, Vec2 offset) {
    if (texture == kMainTexture) {
        mainTextureOffset = offset;
        return;
    }
    if (Property* p = Find(texture, Kind::TextureOffset)) {
        p->v = offset;
        return;
    }
    properties.push_back(Property{std::string(texture), Kind::TextureOffset, 0, {}, offset});
}

Vec2 Material::GetTextureOffset(std::string_view texture) const {
    if (texture == kMainTexture) return mainTextureOffset;
    const Property* p = Find(texture, Kind::TextureOffset);
    return p ? p->v : Vec2{};
}

bool Material::HasProperty(std::string_view property) const {
    // The two built-in names count as present even with an empty list. Other names match under any
    // kind, so true does not promise that GetFloat finds a value.
    if (property == kMainColor || property == kMainTexture) return true;
    for (const auto& p : properties)
        if (p.name == property) return true;
    return false;
}

} // namespace engine
