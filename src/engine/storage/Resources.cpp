/*
 * Turns a resource name into a file path under one shared root string and reads that file into
 * memory. Resolve, Exists and LoadText each pass the name through Check first, so the same rules
 * decide what is refused, and only LoadText logs the reason. Until SetRoot stores a non-empty
 * path, every name is refused. The root is canonicalized again on each lookup, so a new root takes
 * effect on the next call.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Designer files are small; anything this big is a wrong name, not data.
constexpr std::uintmax_t kMaxSize = 64u * 1024u * 1024u;

std::string& RootPath() {
    static std::string root;
    return root;
}

enum class Refusal { None, Empty, Absolute, Parent, Outside, NoRoot };

const char* Why(Refusal r) {
    switch (r) {
    case Refusal::Empty:
        return "empty name";
    case Refusal::Absolute:
        return "absolute names are not allowed";
    case Refusal::Parent:
        return "'..' is not allowed";
    case Refusal::Outside:
        return "it leads outside the assets folder";
    case Refusal::NoRoot:
        return "no assets folder is set";
    case Refusal::None:
        break;
    }
    return "";
}

// Purely lexical, so both paths must already be canonical. The root itself counts as inside: "."
// passes here, and the regular-file tests in Exists and LoadText turn it down.
bool IsInside(const fs::path& root, const fs::path& p) {
    // Compare whole components so "/a/assets2" is not taken for a child of "/a/assets".
    auto r = root.begin(), re = root.end();
    auto i = p.begin(), ie = p.end();
    for (; r != re; ++r, ++i) {
        if (r->empty()) continue; // trailing separator of the root
        if (i == ie || *r != *i) return false;
    }
    return true;
}

// Writes out only when it returns None.
Refusal Check(std::string_view name, fs::path& out) {
    if (RootPath().empty()) return Refusal::NoRoot;
    // An embedded NUL would cut the name short in system calls, so the path checked and the file
    // opened could differ.
    if (name.empty() || name.find('\0') != std::string_view::npos) return Refusal::Empty;
    const fs::path rel{std::string(name)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return Refusal::Absolute;
    // Compares whole parts: "a/../b" is refused, "a..b" is not.
    for (const auto& part : rel)
        if (part == "..") return Refusal::Parent;

    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(RootPath()), ec);
    if (ec) return Refusal::Outside;
    // Resolves symlinks in the part that exists and normalizes the rest, so a missing file still
    // gets a path.
    const fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec || !IsInside(root, full)) return Refusal::Outside;
    out = full;
    return Refusal::None;
}

} // namespace

void Resources::SetRoot(const std::string& path) {
    RootPath() = path;
}
std::string Resources::Root() {
    return RootPath();
}

std::optional<std::string> Resources::Resolve(std::string_view name) {
    fs::path p;
    if (Check(name, p) != Refusal::None) return std::nullopt;
    return p.string();
}

bool Resources::Exists(std::string_view name) {
    fs::path p;
    if (Check(name, p) != Refusal::None) return false;
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    fs::path p;
    const Refusal r = Check(name, p);
    if (r != Refusal::None) {
        Log::Warning("Resources: refused '" + std::string(name) + "': " + Why(r));
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        Log::Warning("Resources: no resource '" + std::string(name) + "' in " + RootPath());
        return std::nullopt;
    }
    const auto size = fs::file_size(p, ec);
    if (ec || size > kMaxSize) {
        Log::Warning("Resources: cannot read '" + std::string(name) +
                     "' (too large or unreadable)");
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        Log::Warning("Resources: cannot open '" + std::string(name) + "'");
        return std::nullopt;
    }
    // One read of the size the file had; what it may have grown by since comes after.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Trims the unfilled tail if the file shrank after its size was taken.
    text.resize(static_cast<size_t>(in.gcount()));
    char more[4096];
    // With 5000 bytes added, this appends 4096, then 904; that short read sets the end state,
    // which stops the loop.
    while (in && in.read(more, sizeof more).gcount() > 0)
        text.append(more, static_cast<size_t>(in.gcount()));
    // Reaching the end also sets failbit, so only badbit marks a real read error.
    if (in.bad()) {
        Log::Warning("Resources: error while reading '" + std::string(name) + "'");
        return std::nullopt;
    }
    return text;
}

} // namespace engine
