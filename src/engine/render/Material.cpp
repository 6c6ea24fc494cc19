#include "engine/render/Material.h"

namespace engine {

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
    properties.push_back(Property{std::string(property), Kind::Float, value, {}});
}

void Material::SetColor(std::string_view property, Color value) {
    if (Property* p = Find(property, Kind::Color)) {
        p->c = value;
        return;
    }
    properties.push_back(Property{std::string(property), Kind::Color, 0, value});
}

float Material::GetFloat(std::string_view property) const {
    const Property* p = Find(property, Kind::Float);
    return p ? p->f : 0.0f;
}

Color Material::GetColor(std::string_view property) const {
    const Property* p = Find(property, Kind::Color);
    return p ? p->c : Color::clear;
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& p : properties)
        if (p.name == property) return true;
    return false;
}

} // namespace engine
