#pragma once
// Draws the mesh of the MeshFilter on the same object at the object's placement.
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const Mesh* GetGeometry(Mat4& localToWorld) override;

private:
    Ref<MeshFilter> m_filter;
};

} // namespace engine
