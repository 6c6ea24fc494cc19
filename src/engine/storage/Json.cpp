#include "engine/storage/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"

namespace engine {

using Tree = nlohmann::ordered_json;

struct JsonAccess {
    static Json Adopt(Tree value) { return Json(std::make_shared<Tree>(std::move(value))); }
    // A view of `child` that keeps the whole tree of `parent` alive.
    static Json Child(const Json& parent, const Tree& child) {
        return Json(std::shared_ptr<void>(parent.node, const_cast<Tree*>(&child)));
    }
    static Tree& Write(Json& j) { return *static_cast<Tree*>(j.node.get()); }
};

namespace {

// Deep nesting would exhaust the stack in the library's recursive dump and compare; no record
// of ours comes anywhere near this.
constexpr int kMaxDepth = 256;

const Tree& NullTree() {
    static const Tree null;
    return null;
}

const Tree& Read(const std::shared_ptr<void>& node) {
    return node ? *static_cast<const Tree*>(node.get()) : NullTree();
}

// `offset` counts bytes from 0; lines and columns count from 1, columns in bytes.
std::string Position(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    if (offset > text.size()) offset = text.size();
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where nesting first exceeds kMaxDepth, skipping string contents.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's message reads "[json.exception.parse_error.101] parse error at line 1, column 5:
// syntax error while parsing value - ..."; keep only what follows the position.
std::string Reason(std::string_view what) {
    const auto col = what.find("column ");
    if (col != std::string_view::npos) {
        const auto colon = what.find(": ", col);
        if (colon != std::string_view::npos) return std::string(what.substr(colon + 2));
    }
    const auto bracket = what.find("] ");
    return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
}

} // namespace

Json::Json() = default;

Json Json::Object() {
    return JsonAccess::Adopt(Tree::object());
}
Json Json::Array() {
    return JsonAccess::Adopt(Tree::array());
}
Json Json::Bool(bool value) {
    return JsonAccess::Adopt(Tree(value));
}
Json Json::Int(std::int64_t value) {
    return JsonAccess::Adopt(Tree(value));
}
Json Json::Number(double value) {
    return JsonAccess::Adopt(Tree(value));
}
Json Json::String(std::string_view text) {
    return JsonAccess::Adopt(Tree(std::string(text)));
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    if (const auto deep = TooDeepAt(text)) {
        if (error)
            *error = Position(text, *deep) + ": nested deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    try {
        return JsonAccess::Adopt(Tree::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` is 1-based and points at the character that failed.
        if (error) *error = Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e.what());
    } catch (const std::exception& e) {
        if (error) *error = std::string("line 1, column 1: ") + e.what();
    }
    return std::nullopt;
}

std::string Json::Dump() const {
    // Replace invalid UTF-8 rather than throw: stored text is untrusted.
    return Read(node).dump(-1, ' ', false, Tree::error_handler_t::replace);
}

Json::Type Json::GetType() const {
    const Tree& t = Read(node);
    if (t.is_object()) return Type::Object;
    if (t.is_array()) return Type::Array;
    if (t.is_string()) return Type::String;
    if (t.is_boolean()) return Type::Bool;
    if (t.is_number()) return Type::Number;
    return Type::Null;
}

bool Json::IsInt() const {
    return Read(node).is_number_integer();
}

bool Json::AsBool(bool def) const {
    const Tree& t = Read(node);
    return t.is_boolean() ? t.get<bool>() : def;
}

double Json::AsNumber(double def) const {
    const Tree& t = Read(node);
    return t.is_number() ? t.get<double>() : def;
}

std::int64_t Json::AsInt(std::int64_t def) const {
    const Tree& t = Read(node);
    if (t.is_number_unsigned()) {
        const auto u = t.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? def : static_cast<std::int64_t>(u);
    }
    return t.is_number_integer() ? t.get<std::int64_t>() : def;
}

std::string Json::AsString(std::string_view def) const {
    const Tree& t = Read(node);
    return t.is_string() ? t.get<std::string>() : std::string(def);
}

std::size_t Json::Size() const {
    const Tree& t = Read(node);
    return t.is_object() || t.is_array() ? t.size() : 0;
}

bool Json::Has(std::string_view key) const {
    const Tree& t = Read(node);
    return t.is_object() && t.find(key) != t.end();
}

Json Json::Get(std::string_view key) const {
    const Tree& t = Read(node);
    if (!t.is_object()) return Json();
    const auto it = t.find(key);
    return it == t.end() ? Json() : JsonAccess::Child(*this, *it);
}

Json Json::At(std::size_t index) const {
    const Tree& t = Read(node);
    if (!t.is_array() || index >= t.size()) return Json();
    return JsonAccess::Child(*this, t[index]);
}

std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    const Tree& t = Read(node);
    if (!t.is_object()) return keys;
    keys.reserve(t.size());
    for (const auto& [k, v] : t.items())
        keys.push_back(k);
    return keys;
}

void Json::MakeUnique() {
    // Copy on write: once the tree is shared (a copy, or a view of a member), detach first so
    // the change stays ours.
    if (!node) {
        node = std::make_shared<Tree>();
    } else if (node.use_count() > 1) {
        node = std::make_shared<Tree>(Read(node));
    }
}

Json& Json::Set(std::string_view key, Json value) {
    MakeUnique();
    Tree& t = JsonAccess::Write(*this);
    FF_ASSERT(t.is_null() || t.is_object(), "Json::Set on a value that is not an object");
    if (t.is_null()) t = Tree::object();
    t[std::string(key)] = Read(value.node);
    return *this;
}

Json& Json::Push(Json value) {
    MakeUnique();
    Tree& t = JsonAccess::Write(*this);
    FF_ASSERT(t.is_null() || t.is_array(), "Json::Push on a value that is not an array");
    if (t.is_null()) t = Tree::array();
    t.push_back(Read(value.node));
    return *this;
}

bool Json::Remove(std::string_view key) {
    if (!Has(key)) return false;
    MakeUnique();
    JsonAccess::Write(*this).erase(std::string(key));
    return true;
}

bool operator==(const Json& a, const Json& b) {
    return Read(a.node) == Read(b.node);
}

} // namespace engine
