#pragma once
// One mesh per picture, shared by every copy of the scene's templates that shows it; the
// builders of the round and the tank each keep one for the scene they build.
#include <map>
#include <memory>
#include <vector>

#include "content/ArtData.h"

namespace engine {
class Mesh;
}

namespace content {

class PictureMeshes {
public:
    // The picture's mesh, tessellated the first time it is asked for; null for no picture.
    std::shared_ptr<engine::Mesh> Get(const PicturePtr& pic);

private:
    std::map<const Picture*, std::shared_ptr<engine::Mesh>> meshes;
    // The pictures stay alive while their meshes are found by their address.
    std::vector<PicturePtr> keep;
};

} // namespace content
