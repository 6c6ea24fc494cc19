#pragma once
// The one JSON value type of the layers above the engine. Objects keep their members in
// insertion order, so records such as {"level":..,"fishFoodUsed":..,"lastCollectTime":..} dump
// exactly as built. Copies are cheap (the tree is shared) and behave as values: a change through
// one copy never shows through another.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Json(); // null
    Json(const Json&) = default;
    Json(Json&& other) noexcept
        : node(std::move(other.node)), view(std::exchange(other.view, nullptr)) {}
    Json& operator=(const Json&) = default;
    Json& operator=(Json&& other) noexcept {
        node = std::move(other.node);
        view = std::exchange(other.view, nullptr);
        return *this;
    }
    ~Json() = default;

    static Json Object();
    static Json Array();
    static Json Bool(bool value);
    static Json Int(std::int64_t value);
    static Json Number(double value);
    static Json String(std::string_view text);

    // Parses one JSON document. On failure returns nullopt and, when `error` is given, writes
    // "line L, column C: <what went wrong>" into it.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text, members in their stored order.
    std::string Dump() const;

    Type GetType() const;
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    // A number written without fraction or exponent ("3", not "3.0").
    bool IsInt() const;
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Reading: a value of another type gives `def`.
    bool AsBool(bool def = false) const;
    double AsNumber(double def = 0.0) const;
    std::int64_t AsInt(std::int64_t def = 0) const; // integers only; see IsInt
    std::string AsString(std::string_view def = {}) const;

    // Members of an object or elements of an array; 0 for anything else.
    std::size_t Size() const;
    bool Has(std::string_view key) const;
    // The member `key` of an object (null when missing or not an object).
    Json Get(std::string_view key) const;
    // The element `index` of an array (null when out of range or not an array).
    Json At(std::size_t index) const;
    // An object's member names in their order.
    std::vector<std::string> Keys() const;
    // The most entries of this value or of any array or object inside it (0 for a plain
    // value): one walk that makes no values or names on the way.
    std::size_t MostEntries() const;

    // Building. Set on a null value makes it an object, Push makes it an array; on a value of
    // another kind they are programming errors. Replacing a member keeps its place.
    Json& Set(std::string_view key, Json value);
    Json& Push(Json value);
    // Removes the member `key`; returns whether it existed.
    bool Remove(std::string_view key);

    friend bool operator==(const Json& a, const Json& b);

private:
    friend struct JsonAccess;
    explicit Json(std::shared_ptr<void> n) : node(std::move(n)) {}
    Json(std::shared_ptr<void> doc, const void* at) : node(std::move(doc)), view(at) {}
    // Without `view`: an opaque node of the JSON library's ordered tree, sharing ownership with
    // the tree's root. With `view`: `node` owns a parsed document that is only read (see
    // Json.cpp), and `view` is the value inside it; the first change turns it into a tree.
    std::shared_ptr<void> node;
    const void* view = nullptr;
    void MakeUnique();
};

} // namespace engine
