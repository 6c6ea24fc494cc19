#pragma once
// One audio item as the designers describe it.
#include <string>

namespace engine {

struct AudioItemDesc {
    std::string name;
    std::string category;
    float length = 0; // seconds; a non-looping item stops playing after it
    bool loop = false;
    float volume = 1; // 0..1, multiplied with the handle's and the category's volume
};

} // namespace engine
