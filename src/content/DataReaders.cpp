/*
 * Turns the text of designer JSON files into checked numbers, names, colours, vectors, rectangles
 * and curves. Text is loaded with LoadDesignerText and goes through ParseDesignerJson, which
 * applies the common bounds; the readers then take single values from the resulting tree. They
 * share the JsonReader passed in, which collects errors under the path of the value concerned.
 * After an error they still return something, either a substitute or the refused value itself, so
 * reading can go on. Callers must therefore judge success by the reader's state, not by the
 * returned value.
 */
#include "content/DataReaders.h"

#include <cstdio>
#include <vector>

#include "engine/storage/Resources.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// Reads the pairs into out, which the caller passes in empty, and checks the order and the empty
// case at the end. On false, out may hold part of the list and must not be used.
bool ReadPairs(JsonReader& r, const Json& arr, std::string_view path,
               std::vector<engine::Vec2>& out) {
    if (!r.ExpectArray(arr, path)) return false;
    for (size_t i = 0; i < arr.Size(); ++i) {
        std::string p = JsonReader::Index(path, i);
        Json pair = arr.At(i);
        if (!pair.IsArray() || pair.Size() != 2 || !pair.At(0).IsNumber() ||
            !pair.At(1).IsNumber()) {
            r.Error(p, "expected a [time, value] pair of numbers");
            return false;
        }
        out.push_back(
            {static_cast<float>(pair.At(0).AsNumber()), static_cast<float>(pair.At(1).AsNumber())});
    }
    // Times must rise strictly, because ReadCurve divides by their differences. The test runs on
    // the values already narrowed to float, so two times that differ only in double precision are
    // refused as equal too.
    for (size_t i = 1; i < out.size(); ++i) {
        if (out[i].x <= out[i - 1].x) {
            r.Error(JsonReader::Index(path, i), "expected times in increasing order");
            return false;
        }
    }
    if (out.empty()) {
        r.Error(path, "expected at least one key");
        return false;
    }
    return true;
}

// The deepest nesting of arrays and objects in the text (brackets inside strings do not count);
// stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Works on the raw text, before any parsing. For {"a":[1,"]"]} the depth goes 1, 2, then back
    // to 0, as the quoted bracket is skipped; the result is 2. Badly matched brackets are not
    // reported here.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // One level past the limit is enough to refuse the text, so the rest is not scanned.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Whether some array or object in `value` has more than `max` entries.
bool HasOversized(const Json& value, size_t max) {
    return value.MostEntries() > max;
}

// The first array or object in `value` with more than `max` entries, as a place. Places are
// spelled out only once there is one to name.
bool FindOversized(const Json& value, const std::string& path, size_t max, std::string& where) {
    // Leaves a branch with nothing oversized before any child's path is built below it.
    if (!HasOversized(value, max)) return false;
    // The value itself is tested before its children, so an oversized outer array is named rather
    // than one inside it.
    if (value.Size() > max) {
        where = path;
        return true;
    }
    if (value.IsArray()) {
        for (size_t i = 0; i < value.Size(); ++i)
            if (FindOversized(value.At(i), JsonReader::Index(path, i), max, where)) return true;
    } else {
        for (const std::string& key : value.Keys())
            if (FindOversized(value.Get(key), JsonReader::Member(path, key), max, where))
                return true;
    }
    return false;
}

} // namespace

// The order matters: size and nesting are judged on the text, so an oversized or too deep document
// never reaches the parser. The entry counts need the parsed tree and come last.
Json ParseDesignerJson(JsonReader& r, std::string_view text) {
    if (text.size() > kMaxDesignerFileBytes) {
        // The shift turns bytes into MiB for the message: 4194304 >> 20 is 4. A text of exactly
        // that many bytes still passes.
        r.Error("", "expected at most " + std::to_string(kMaxDesignerFileBytes >> 20) +
                        " MiB of text, has " + std::to_string(text.size()) + " bytes");
        return Json();
    }
    if (NestingDepth(text, kMaxDesignerDepth) > kMaxDesignerDepth) {
        r.Error("", "expected arrays and objects nested at most " +
                        std::to_string(kMaxDesignerDepth) + " deep");
        return Json();
    }
    Json root = r.Parse(text);
    std::string where;
    // Entry counts are checked only while the reader has no error, so a syntax error is not
    // followed by a second complaint about the tree.
    if (r.Ok() && FindOversized(root, "", kMaxDesignerEntries, where)) {
        r.Error(where, "expected at most " + std::to_string(kMaxDesignerEntries) + " entries");
        return Json();
    }
    return root;
}

// Both bounds are allowed. With 1 to 9, a value of 12 records an error and gives 9, and 0 gives 1.
// Needs min <= max.
int CheckRange(JsonReader& r, int value, std::string_view path, int min, int max,
               std::string_view what) {
    if (value >= min && value <= max) return value;
    r.Error(path, "expected " + std::string(what) + " from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got " + std::to_string(value));
    return value < min ? min : max;
}

// Numbers that are not stored as integers are first judged by size, so that 1e9 gets the range
// message. One inside the range, such as 2.5 for 1 to 9, goes on to OptionalInt, which decides
// whether it counts as an integer.
int OptionalCount(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
                  int def, int min, int max, std::string_view what) {
    const Json v = obj.Get(key);
    if (v.IsNumber() && !v.IsInt()) {
        // 1e9 is an integer to a designer; judge it by its size, not its spelling.
        const double d = v.AsNumber();
        if (!(d >= min && d <= max)) {
            r.Error(JsonReader::Member(path, key), "expected " + std::string(what) + " from " +
                                                       std::to_string(min) + " to " +
                                                       std::to_string(max));
            return d < min ? min : max;
        }
    }
    // The default passes through the range check as well, so def must lie within [min, max] or an
    // absent member records an error.
    const int n = r.OptionalInt(obj, key, path, def);
    return CheckRange(r, n, JsonReader::Member(path, key), min, max, what);
}

// Only a key missing from an object goes to RequireInt, which reports it; here def is not
// range-checked. A key that is present follows the same path as an optional one.
int RequireCount(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
                 int def, int min, int max, std::string_view what) {
    if (obj.IsObject() && !obj.Has(key)) return r.RequireInt(obj, key, path, def);
    return OptionalCount(r, obj, key, path, def, min, max, what);
}

// Only reports: the value is not shortened, so the caller must stop or limit itself on false.
bool CheckSize(JsonReader& r, const Json& value, std::string_view path, size_t max) {
    if (value.Size() <= max) return true;
    r.Error(path, "expected at most " + std::to_string(max) + " entries, has " +
                      std::to_string(value.Size()));
    return false;
}

// Counts bytes, not characters: in UTF-8 an "é" uses two of them. The text itself is not cut.
bool CheckLength(JsonReader& r, std::string_view text, std::string_view path, size_t max) {
    if (text.size() <= max) return true;
    r.Error(path, "expected a text of at most " + std::to_string(max) + " bytes, has " +
                      std::to_string(text.size()));
    return false;
}

// A NaN fails both comparisons, so it is reported and replaced by max.
float CheckBetween(JsonReader& r, float value, std::string_view path, float min, float max) {
    if (value >= min && value <= max) return value;
    // Ample room: the fixed words take 33 characters and %g prints a float in at most 12, so three
    // numbers fit.
    char buf[96];
    std::snprintf(buf, sizeof buf, "expected a number from %g to %g, got %g", min, max, value);
    r.Error(path, buf);
    return value < min ? min : max;
}

// Writes error only on failure; after a success it keeps whatever it held.
std::optional<std::string> LoadDesignerText(std::string_view name, std::string& error) {
    auto text = engine::Resources::LoadText(name);
    if (!text)
        error = std::string(name) + ": cannot be read from the assets folder '" +
                engine::Resources::Root() + "'";
    return text;
}

// The JSON kind picks the form: number, array of pairs, or object. A refused value gives an empty
// curve, with the error recorded.
engine::Curve ReadCurve(JsonReader& r, const Json& value, std::string_view path) {
    if (value.IsNumber()) return engine::Curve::Constant(static_cast<float>(value.AsNumber()));
    if (value.IsArray()) {
        std::vector<engine::Vec2> pts;
        if (!ReadPairs(r, value, path, pts)) return {};
        engine::Curve c;
        for (size_t i = 0; i < pts.size(); ++i) {
            // Each key takes the slope of the straight line on either side, which makes the
            // segments linear. For (0,0), (1,2), (3,2) the middle key gets in = 2 and out = 0.
            float in = i > 0 ? (pts[i].y - pts[i - 1].y) / (pts[i].x - pts[i - 1].x) : 0.0f;
            float out =
                i + 1 < pts.size() ? (pts[i + 1].y - pts[i].y) / (pts[i + 1].x - pts[i].x) : 0.0f;
            // An end key has a neighbour on one side only and uses that slope for both tangents. A
            // single key is first and last at once, so both stay 0.
            if (i == 0) in = out;
            if (i + 1 == pts.size()) out = in;
            c.AddKey(engine::Keyframe(pts[i].x, pts[i].y, in, out));
        }
        return c;
    }
    if (value.IsObject()) {
        // "smooth" is looked for first, so "keys" is ignored when both are given.
        if (value.Has("smooth")) {
            std::vector<engine::Vec2> pts;
            if (!ReadPairs(r, value.Get("smooth"), JsonReader::Member(path, "smooth"), pts))
                return {};
            return engine::Curve::Smooth(pts);
        }
        Json keys = r.RequireArray(value, "keys", path);
        engine::Curve c;
        std::string kp = JsonReader::Member(path, "keys");
        for (size_t i = 0; i < keys.Size(); ++i) {
            std::string p = JsonReader::Index(kp, i);
            Json k = keys.At(i);
            float t = r.RequireFloat(k, "time", p);
            float v = r.RequireFloat(k, "value", p);
            // A slope left out is 0, so the curve is flat on that side of the key.
            float in = r.OptionalFloat(k, "in", p, 0);
            float out = r.OptionalFloat(k, "out", p, 0);
            c.AddKey(engine::Keyframe(t, v, in, out));
        }
        return c;
    }
    r.Error(path, "expected a curve (a number, [[time, value], ...] or {\"keys\": [...]})");
    return {};
}

// Tests for the member first, so a missing one is reported simply as an expected curve and not
// with ReadCurve's list of forms.
engine::Curve RequireCurve(JsonReader& r, const Json& obj, std::string_view key,
                           std::string_view path) {
    std::string p = JsonReader::Member(path, key);
    if (!obj.IsObject() || !obj.Has(key)) {
        r.Error(p, "expected a curve");
        return {};
    }
    return ReadCurve(r, obj.Get(key), p);
}

// White stands in for a colour that cannot be read, so the caller still has a usable value beside
// the error.
engine::Color ReadColor(JsonReader& r, const Json& value, std::string_view path) {
    if (value.IsString()) {
        if (auto c = engine::Color::FromHex(value.AsString())) return *c;
        r.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return engine::Color::white;
    }
    if (value.IsArray() && (value.Size() == 3 || value.Size() == 4)) {
        // Alpha starts at 1, so three components give an opaque colour: [1, 0, 0] becomes {1, 0,
        // 0, 1}.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.Size(); ++i)
            c[i] = r.ExpectFloat(value.At(i), JsonReader::Index(path, i), 0);
        return {c[0], c[1], c[2], c[3]};
    }
    r.Error(path, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
    return engine::Color::white;
}

// As with RequireCurve, absence is reported before ReadColor looks at the value.
engine::Color RequireColor(JsonReader& r, const Json& obj, std::string_view key,
                           std::string_view path) {
    std::string p = JsonReader::Member(path, key);
    if (!obj.IsObject() || !obj.Has(key)) {
        r.Error(p, "expected a colour");
        return engine::Color::white;
    }
    return ReadColor(r, obj.Get(key), p);
}

engine::Vec2 ReadVec2(JsonReader& r, const Json& value, std::string_view path) {
    engine::Vec2 v;
    // The usual case: both numbers are read without building any path strings.
    if (value.IsArray() && value.Size() == 2 && JsonReader::TryFloat(value.At(0), v.x) &&
        JsonReader::TryFloat(value.At(1), v.y))
        return v;
    // Reached when a component is not a readable number. Reading again through ExpectFloat puts
    // the error on that component, so [3, "a"] is reported at index 1.
    if (value.IsArray() && value.Size() == 2)
        return {r.ExpectFloat(value.At(0), JsonReader::Index(path, 0)),
                r.ExpectFloat(value.At(1), JsonReader::Index(path, 1))};
    r.Error(path, "expected [x, y]");
    return {};
}

engine::Vec2 RequireVec2(JsonReader& r, const Json& obj, std::string_view key,
                         std::string_view path) {
    // A missing member arrives in ReadVec2 as null and is reported there as an expected [x, y].
    return ReadVec2(r, obj.Get(key), JsonReader::Member(path, key));
}

// An explicit null counts as absent and gives def; a value of the wrong shape is an error and does
// not fall back to def.
engine::Vec2 OptionalVec2(JsonReader& r, const Json& obj, std::string_view key,
                          std::string_view path, engine::Vec2 def) {
    Json v = obj.Get(key);
    return v.IsNull() ? def : ReadVec2(r, v, JsonReader::Member(path, key));
}

// Two numbers are enough; z is then 0.
engine::Vec3 ReadVec3(JsonReader& r, const Json& value, std::string_view path) {
    if (value.IsArray() && (value.Size() == 2 || value.Size() == 3)) {
        engine::Vec3 v{r.ExpectFloat(value.At(0), JsonReader::Index(path, 0)),
                       r.ExpectFloat(value.At(1), JsonReader::Index(path, 1)), 0};
        if (value.Size() == 3) v.z = r.ExpectFloat(value.At(2), JsonReader::Index(path, 2));
        return v;
    }
    r.Error(path, "expected [x, y, z]");
    return {};
}

// An unknown name is recorded as an error but still returned, so the caller must not assume that
// its own lookup will succeed.
std::string RequireKnownName(JsonReader& r, const Json& obj, std::string_view key,
                             std::string_view path,
                             const std::function<bool(const std::string&)>& known,
                             std::string_view what, bool required) {
    std::string name =
        required ? r.RequireString(obj, key, path) : r.OptionalString(obj, key, path, "");
    // An empty name is not passed to known: it means the member was absent, unreadable or left
    // blank.
    if (name.empty()) return name;
    if (!known(name))
        r.Error(JsonReader::Member(path, key),
                "expected the name of " + std::string(what) + ", got \"" + name + "\"");
    return name;
}

namespace {
// The test is written as !(v > 0) so that NaN is refused too. The value comes back unchanged, so a
// zero can still reach the caller along with the error.
float CheckPositive(JsonReader& r, float v, std::string_view key, std::string_view path) {
    if (!(v > 0)) r.Error(JsonReader::Member(path, key), "expected a positive number");
    return v;
}
} // namespace

// The default is checked like a read value, so def should be above zero to avoid a second error
// when the member is missing.
float RequirePositive(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
                      float def) {
    return CheckPositive(r, r.RequireFloat(obj, key, path, def), key, path);
}

// An absent member gives def, which must itself be positive, or leaving the member out would count
// as an error.
float OptionalPositive(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
                       float def) {
    return CheckPositive(r, r.OptionalFloat(obj, key, path, def), key, path);
}

engine::Rect ReadRect(JsonReader& r, const Json& value, std::string_view path) {
    if (value.IsArray() && value.Size() == 4) {
        float v[4];
        for (size_t i = 0; i < 4; ++i)
            v[i] = r.ExpectFloat(value.At(i), JsonReader::Index(path, i));
        // A zero or negative size is recorded, yet the rectangle is still built from the values as
        // read.
        if (v[2] <= 0 || v[3] <= 0) r.Error(path, "expected a positive width and height");
        return engine::Rect(v[0], v[1], v[2], v[3]);
    }
    r.Error(path, "expected [x, y, width, height]");
    return {};
}

} // namespace content
