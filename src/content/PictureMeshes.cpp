/*
 * Makes a mesh the first time a picture is requested and returns the same one afterwards, matching
 * pictures by address and not by content.
 */
#include "content/PictureMeshes.h"

#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"

namespace content {

std::shared_ptr<engine::Mesh> PictureMeshes::Get(const PicturePtr& pic) {
    if (!pic) return nullptr;
    std::shared_ptr<engine::Mesh>& mesh = meshes[pic.get()];
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        engine::TessellateShapes(*pic, *mesh);
        keep.push_back(pic);
    }
    return mesh;
}

} // namespace content
