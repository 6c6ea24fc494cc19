/*
 * Turns parsed JSON into typed C++ values and collects a message for what does not match. The
 * Require and Optional readers go through Fetch, which looks up a member and tests it with Fits.
 * The Expect readers take a value already in hand straight to Check. Check and Error append to one
 * growing list of messages, and nothing here throws or clears it, so a caller reads on with
 * defaults and looks at the list at the end. Check also remembers the place it rejected, which
 * lets Fetch stay quiet about reads below it.
 */
#include "engine/storage/JsonReader.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Indexed by the numeric value of JsonReader::Kind with no range check, so the names must stay in
// the enum's order and a new kind needs its entry here.
const char* Expected(int kind) {
    static const char* const kNames[] = {"a number", "a number",  "an integer", "true or false",
                                         "a string", "an object", "an array"};
    return kNames[kind];
}

// Rejects NaN, infinities and magnitudes such as 1e39, so the later cast to float stays in range.
// Lost precision is accepted: 0.1 is rounded, and 1e-50 passes and becomes 0.
bool FitsFloat(double v) {
    return std::isfinite(v) &&
           std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Keeps the narrowing to int exact: 2147483647 passes, 2147483648 does not.
bool FitsInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

} // namespace

JsonReader::JsonReader(std::string file_) : file(std::move(file_)) {}

Json JsonReader::Parse(std::string_view text) {
    std::string why;
    auto parsed = Json::Parse(text, &why);
    if (!parsed) {
        errors.push_back(file + ": " + why);
        return Json();
    }
    return *parsed;
}

// Keys are not escaped, so a key "a.b" at the top gives the same place as "b" inside "a".
std::string JsonReader::Member(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string JsonReader::Index(std::string_view path, std::size_t index) {
    std::string out(path);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

// Applies the same test as Kind::Float. On false `out` is left untouched, so the caller can then
// use ExpectFloat to get the message.
bool JsonReader::TryFloat(const Json& value, float& out) {
    if (!value.IsNumber()) return false;
    const double d = value.AsNumber();
    if (!FitsFloat(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Adds a message only; the place is not entered in `failed`, so this does not silence later reads
// there.
void JsonReader::Error(std::string_view path, std::string_view what) {
    std::string line = file;
    line += ": ";
    line += path.empty() ? std::string_view("top level") : path;
    line += ": ";
    line += what;
    errors.push_back(std::move(line));
}

std::string JsonReader::FirstError() const {
    return errors.empty() ? std::string() : errors[0];
}

bool JsonReader::Fits(const Json& value, Kind kind) {
    bool ok = false;
    switch (kind) {
    case Kind::Number:
        ok = value.IsNumber();
        break;
    case Kind::Float:
        ok = value.IsNumber() && FitsFloat(value.AsNumber());
        break;
    case Kind::Int:
        // IsInt has to come first: for 2.5, AsInt would give its default 0, which fits.
        ok = value.IsInt() && FitsInt(value.AsInt());
        break;
    case Kind::Bool:
        ok = value.IsBool();
        break;
    case Kind::String:
        ok = value.IsString();
        break;
    case Kind::Object:
        ok = value.IsObject();
        break;
    case Kind::Array:
        ok = value.IsArray();
        break;
    }
    return ok;
}

bool JsonReader::Check(const Json& value, std::string_view path, Kind kind) {
    if (Fits(value, kind)) return true;
    std::string what = std::string("expected ") + Expected(static_cast<int>(kind));
    // The value is a number but the wrong sort, so the message says why: 3000000000 does not fit
    // in 32 bits, while 2.5 is a fraction.
    if (kind == Kind::Int && value.IsNumber()) {
        what = value.IsInt() ? "expected an integer that fits in 32 bits"
                             : "expected an integer, not a fraction";
    } else if (kind == Kind::Float && value.IsNumber()) {
        what = "expected a number within the range of a float";
    }
    Error(path, what);
    // HasFailed compares whole strings, so callers must pass the same spelling of a place when
    // they read on from it.
    failed.emplace_back(path);
    return false;
}

bool JsonReader::HasFailed(std::string_view path) const {
    for (const auto& f : failed)
        if (f == path) return true;
    return false;
}

bool JsonReader::Fetch(const Json& obj, std::string_view key, std::string_view path, Kind kind,
                       bool required, Json& out) {
    if (!obj.IsObject()) {
        // A parent that already failed was reported once, at its own place; stay quiet so one
        // mistake gives one message.
        if (!HasFailed(path)) Check(obj, path, Kind::Object);
        return false;
    }
    // The place is spelled out only for a message: most reads find what they expect.
    out = obj.Get(key);
    // Get gives null both for a missing member and for a stored null, and Has tells them apart. A
    // required member holding null goes on to the type check below, while an optional one counts
    // as absent.
    if (out.IsNull() && (!required || !obj.Has(key))) {
        if (required)
            Error(Member(path, key),
                  std::string("missing, expected ") + Expected(static_cast<int>(kind)));
        return false;
    }
    // When Fits fails, Check tests again, fails too, and records the message. `out` then still
    // holds the rejected value, so callers must use it only on true.
    return Fits(out, kind) || Check(out, Member(path, key), kind);
}

double JsonReader::RequireNumber(const Json& obj, std::string_view key, std::string_view path,
                                 double def) {
    Json v;
    return Fetch(obj, key, path, Kind::Number, true, v) ? v.AsNumber() : def;
}

float JsonReader::RequireFloat(const Json& obj, std::string_view key, std::string_view path,
                               float def) {
    Json v;
    // The cast is in range because Fetch returned true for Kind::Float.
    return Fetch(obj, key, path, Kind::Float, true, v) ? static_cast<float>(v.AsNumber()) : def;
}

int JsonReader::RequireInt(const Json& obj, std::string_view key, std::string_view path, int def) {
    Json v;
    return Fetch(obj, key, path, Kind::Int, true, v) ? static_cast<int>(v.AsInt()) : def;
}

bool JsonReader::RequireBool(const Json& obj, std::string_view key, std::string_view path,
                             bool def) {
    Json v;
    return Fetch(obj, key, path, Kind::Bool, true, v) ? v.AsBool() : def;
}

std::string JsonReader::RequireString(const Json& obj, std::string_view key, std::string_view path,
                                      std::string_view def) {
    Json v;
    return Fetch(obj, key, path, Kind::String, true, v) ? v.AsString() : std::string(def);
}

Json JsonReader::RequireObject(const Json& obj, std::string_view key, std::string_view path) {
    Json v;
    // Returns a fresh null rather than `v`, which may hold a value of the wrong type after a
    // failure.
    return Fetch(obj, key, path, Kind::Object, true, v) ? v : Json();
}

Json JsonReader::RequireArray(const Json& obj, std::string_view key, std::string_view path) {
    Json v;
    return Fetch(obj, key, path, Kind::Array, true, v) ? v : Json();
}

double JsonReader::OptionalNumber(const Json& obj, std::string_view key, std::string_view path,
                                  double def) {
    Json v;
    return Fetch(obj, key, path, Kind::Number, false, v) ? v.AsNumber() : def;
}

float JsonReader::OptionalFloat(const Json& obj, std::string_view key, std::string_view path,
                                float def) {
    Json v;
    return Fetch(obj, key, path, Kind::Float, false, v) ? static_cast<float>(v.AsNumber()) : def;
}

// A present value that is out of range or fractional is still recorded and gives `def`; only
// absence or null is silent.
int JsonReader::OptionalInt(const Json& obj, std::string_view key, std::string_view path, int def) {
    Json v;
    return Fetch(obj, key, path, Kind::Int, false, v) ? static_cast<int>(v.AsInt()) : def;
}

bool JsonReader::OptionalBool(const Json& obj, std::string_view key, std::string_view path,
                              bool def) {
    Json v;
    return Fetch(obj, key, path, Kind::Bool, false, v) ? v.AsBool() : def;
}

std::string JsonReader::OptionalString(const Json& obj, std::string_view key, std::string_view path,
                                       std::string_view def) {
    Json v;
    return Fetch(obj, key, path, Kind::String, false, v) ? v.AsString() : std::string(def);
}

bool JsonReader::ExpectObject(const Json& value, std::string_view path) {
    return Check(value, path, Kind::Object);
}

bool JsonReader::ExpectArray(const Json& value, std::string_view path) {
    return Check(value, path, Kind::Array);
}

// Unlike the Optional readers, null is an error here.
float JsonReader::ExpectFloat(const Json& value, std::string_view path, float def) {
    return Check(value, path, Kind::Float) ? static_cast<float>(value.AsNumber()) : def;
}

int JsonReader::ExpectInt(const Json& value, std::string_view path, int def) {
    return Check(value, path, Kind::Int) ? static_cast<int>(value.AsInt()) : def;
}

std::string JsonReader::ExpectString(const Json& value, std::string_view path,
                                     std::string_view def) {
    return Check(value, path, Kind::String) ? value.AsString() : std::string(def);
}

} // namespace engine
