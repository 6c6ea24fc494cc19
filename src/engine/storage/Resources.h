#pragma once
// Text resources (designer data, translation tables) by name, relative to the assets folder.
// A name can never reach outside that folder: absolute names, ".." parts and symlinks that lead
// out are refused with a warning.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& path);
    static std::string Root();

    // The file's whole content, or nullopt (with a warning) when the name is refused, the file
    // is missing or cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
    // Whether the resource exists; refused names and missing files are false, without a warning.
    static bool Exists(std::string_view name);
    // The file a name refers to, or nullopt when it is refused (no warning).
    static std::optional<std::string> Resolve(std::string_view name);
};

} // namespace engine
