/*
 * Reads designer art files into a library of named pictures and sprites. AddArt does the work for
 * ParseArt and LoadArt: it refuses name clashes first, then has PictureReader unfold each picture
 * and its uses depth first, then reads the sprites. Used shapes are copied, so a finished picture
 * holds no link to the pictures it used. Faults collect in the JsonReader while reading goes on,
 * and the caller gets the first one.
 */
#include "content/ArtData.h"

#include <cmath>
#include <set>

#include "content/DataReaders.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Json;
using engine::JsonReader;

PicturePtr ArtLibrary::Picture(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : it->second;
}

SpritePtr ArtLibrary::Sprite(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

namespace {

// Looks a text value up in a table of names. An unknown one, such as "hexagon" for a shape's kind,
// is an error listing the table's names in order, and the default is returned so that reading can
// go on.
template <class E>
E ReadChoice(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
             std::initializer_list<std::pair<std::string_view, E>> table, E def, bool required) {
    std::string text =
        required ? r.RequireString(obj, key, path) : r.OptionalString(obj, key, path, "");
    // An optional key that is absent and one that is an empty string both mean the default.
    if (text.empty() && !required) return def;
    for (const auto& [name, value] : table)
        if (name == text) return value;
    std::string names;
    for (const auto& [name, value] : table)
        names += (names.empty() ? "" : ", ") + std::string(name);
    if (!text.empty() || required)
        r.Error(JsonReader::Member(path, key),
                "expected one of " + names + ", got \"" + text + "\"");
    return def;
}

std::vector<engine::Vec2> ReadPoints(JsonReader& r, const Json& obj, std::string_view path) {
    std::vector<engine::Vec2> pts;
    Json arr = obj.Get("points");
    // Absent points are no error here; the callers demand them for polygons, where fewer than
    // three are refused.
    if (arr.IsNull()) return pts;
    std::string p = JsonReader::Member(path, "points");
    if (!r.ExpectArray(arr, p)) return pts;
    pts.reserve(arr.Size());
    // Each element adds one point, a faulty one included, because ReadVec2 both reports the fault
    // and supplies a value.
    for (size_t i = 0; i < arr.Size(); ++i) {
        const Json at = arr.At(i);
        engine::Vec2 v;
        // A point's place is spelled out only when it is not a plain pair of numbers.
        if (at.IsArray() && at.Size() == 2 && JsonReader::TryFloat(at.At(0), v.x) &&
            JsonReader::TryFloat(at.At(1), v.y))
            pts.push_back(v);
        else
            pts.push_back(ReadVec2(r, at, JsonReader::Index(p, i)));
    }
    return pts;
}

// Places a shape of a used picture: the use's scale, rotation and offset applied after the
// shape's own.
engine::Shape Placed(engine::Shape s, engine::Vec2 offset, float rotation, engine::Vec2 scale) {
    // Scale, then turn, then shift. An own offset of (2, 0) under scale (3, 1) becomes (6, 0), a
    // rotation of 90 makes it (0, 6), and a use offset of (1, 1) ends at (1, 7).
    engine::Vec2 o{s.offset.x * scale.x, s.offset.y * scale.y};
    const float rad = rotation * engine::Mathf::Deg2Rad;
    const float c = std::cos(rad), sn = std::sin(rad);
    s.offset = engine::Vec2{o.x * c - o.y * sn, o.x * sn + o.y * c} + offset;
    // A mirrored use flips the shape's own turn.
    const bool mirrored = (scale.x < 0) != (scale.y < 0);
    // With scale (-1, 1), an own turn of 30 and a use turn of 10 give -20. Two negative scales
    // amount to a half turn and not a mirror image, so the own turn keeps its sign.
    s.rotation = (mirrored ? -s.rotation : s.rotation) + rotation;
    s.scale = {s.scale.x * scale.x, s.scale.y * scale.y};
    return s;
}

// Resolves picture names for one art file, storing results in lib as it goes. It holds references
// to the reader, the "pictures" object and the library, so it must not outlive them. inProgress
// holds the names on the current chain of uses.
struct PictureReader {
    JsonReader& r;
    const Json& all;
    ArtLibrary& lib;
    std::set<std::string> inProgress;

    PicturePtr Get(const std::string& name, std::string_view usePath) {
        // Finds pictures read through an earlier use as well as those of earlier files, so the
        // order of pictures within a file does not matter.
        if (auto p = lib.Picture(name)) return p;
        if (!all.Has(name)) {
            r.Error(usePath,
                    "expected the name of a picture in \"pictures\", got \"" + name + "\"");
            return nullptr;
        }
        // If a uses b and b uses a, the second Get("a") finds the name still in progress and
        // reports it. Without this test the recursion would not end.
        if (inProgress.count(name)) {
            r.Error(usePath, "expected a picture that does not use itself, \"" + name + "\" does");
            return nullptr;
        }
        inProgress.insert(name);
        auto pic = std::make_shared<Picture>();
        std::string p = JsonReader::Member("pictures", name);
        Json shapes = all.Get(name);
        if (r.ExpectArray(shapes, p)) {
            for (size_t i = 0; i < shapes.Size(); ++i) {
                std::string sp = JsonReader::Index(p, i);
                Json s = shapes.At(i);
                if (s.IsObject() && s.Has("use")) {
                    std::string used = r.RequireString(s, "use", sp);
                    PicturePtr u = Get(used, JsonReader::Member(sp, "use"));
                    // Get has already reported why there is no picture; the remaining entries are
                    // still read.
                    if (!u) continue;
                    engine::Vec2 off = OptionalVec2(r, s, "offset", sp, {0, 0});
                    engine::Vec2 scl = OptionalVec2(r, s, "scale", sp, {1, 1});
                    float rot = r.OptionalFloat(s, "rotation", sp, 0);
                    // Uses of uses multiply: a picture stays within a bounded number of shapes.
                    if (pic->size() + u->size() > kMaxPictureShapes) {
                        // Starting from one shape, pictures that each use the previous one twice
                        // reach 4096 shapes at the twelfth doubling, which is allowed; in the
                        // thirteenth the second use would make 8192 and is refused before anything
                        // is copied.
                        r.Error(sp, "expected a picture of at most " +
                                        std::to_string(kMaxPictureShapes) + " shapes");
                        break;
                    }
                    for (const auto& shape : *u)
                        pic->push_back(Placed(shape, off, rot, scl));
                } else {
                    pic->push_back(ReadShape(r, s, sp));
                }
            }
        }
        // The name leaves the chain once its entries are done, so two pictures side by side may
        // use the same part.
        inProgress.erase(name);
        // Stored even when an entry was faulty, so a further use finds it here and does not report
        // the same faults again.
        lib.pictures[name] = pic;
        return pic;
    }
};

} // namespace

// Reads one shape record field by field, going on after a fault. A value that is no object gives a
// default shape, with the error in the reader. The checks that depend on the kind come last, when
// points and size are both known.
engine::Shape ReadShape(JsonReader& r, const Json& s, std::string_view path) {
    engine::Shape shape;
    if (!r.ExpectObject(s, path)) return shape;
    using K = engine::ShapeKind;
    shape.kind = ReadChoice<K>(r, s, "kind", path,
                               {{"ellipse", K::Ellipse},
                                {"rectangle", K::Rectangle},
                                {"roundedRectangle", K::RoundedRectangle},
                                {"polygon", K::Polygon},
                                {"ring", K::Ring}},
                               K::Ellipse, true);
    shape.size = OptionalVec2(r, s, "size", path, {1, 1});
    // Passing the field's present value as the default keeps the one engine::Shape sets.
    shape.cornerRadius = r.OptionalFloat(s, "corner", path, shape.cornerRadius);
    shape.points = ReadPoints(r, s, path);
    shape.outline = r.OptionalBool(s, "outline", path, false);
    shape.thickness = r.OptionalFloat(s, "thickness", path, shape.thickness);
    shape.color = s.Has("color") ? ReadColor(r, s.Get("color"), JsonReader::Member(path, "color"))
                                 : engine::Color::white;
    // The presence of "color2" alone turns the gradient on; a "gradientAngle" without it is not
    // read.
    if (s.Has("color2")) {
        shape.gradient = true;
        shape.color2 = ReadColor(r, s.Get("color2"), JsonReader::Member(path, "color2"));
        shape.gradientAngle = r.OptionalFloat(s, "gradientAngle", path, 90);
    }
    shape.offset = OptionalVec2(r, s, "offset", path, {0, 0});
    shape.rotation = r.OptionalFloat(s, "rotation", path, 0);
    shape.scale = OptionalVec2(r, s, "scale", path, {1, 1});
    shape.segments = OptionalCount(r, s, "segments", path, 0, 0, kMaxShapeSegments);
    if (shape.kind == K::Polygon && shape.points.size() < 3)
        r.Error(JsonReader::Member(path, "points"), "expected at least three points for a polygon");
    // A polygon is defined by its points, so its size is not tested; an ellipse of size [0, 5] is
    // refused.
    if (shape.kind != K::Polygon && (shape.size.x <= 0 || shape.size.y <= 0))
        r.Error(JsonReader::Member(path, "size"), "expected two positive numbers");
    return shape;
}

// Reads one interface sprite in the same way as ReadShape: faults go to the reader and a usable
// value comes back regardless.
engine::Sprite ReadSprite(JsonReader& r, const Json& s, std::string_view path) {
    engine::Sprite sp;
    if (!r.ExpectObject(s, path)) return sp;
    using S = engine::Sprite::Shape;
    using D = engine::Sprite::Direction;
    sp.shape = ReadChoice<S>(r, s, "shape", path,
                             {{"rect", S::Rect},
                              {"roundedRect", S::RoundedRect},
                              {"ellipse", S::Ellipse},
                              {"circle", S::Circle},
                              {"ring", S::Ring},
                              {"triangle", S::Triangle},
                              {"arrow", S::Arrow},
                              {"polygon", S::Polygon}},
                             S::Rect, true);
    sp.cornerRadius = r.OptionalFloat(s, "corner", path, 0);
    sp.ringThickness = r.OptionalFloat(s, "ring", path, sp.ringThickness);
    // Optional for every shape, and up when left out; a misspelt direction is still an error.
    sp.direction = ReadChoice<D>(
        r, s, "direction", path,
        {{"up", D::Up}, {"down", D::Down}, {"left", D::Left}, {"right", D::Right}}, D::Up, false);
    sp.points = ReadPoints(r, s, path);
    // "outlineWidth" counts only beside an outline colour, and is then 4 unless given.
    if (s.Has("outline")) {
        sp.outlineColor = ReadColor(r, s.Get("outline"), JsonReader::Member(path, "outline"));
        sp.outlineWidth = r.OptionalFloat(s, "outlineWidth", path, 4);
    }
    // Either colour makes a gradient and then both are required, so "top" alone is an error about
    // "bottom".
    if (s.Has("top") || s.Has("bottom")) {
        sp.gradient = true;
        sp.gradientTop = RequireColor(r, s, "top", path);
        sp.gradientBottom = RequireColor(r, s, "bottom", path);
    }
    sp.nativeSize = OptionalVec2(r, s, "size", path, sp.nativeSize);
    if (sp.shape == S::Polygon && sp.points.size() < 3)
        r.Error(JsonReader::Member(path, "points"), "expected at least three points for a polygon");
    return sp;
}

// Adds one file's art to lib in two stages: checks that leave lib untouched, then reading that
// fills it. A fault in the second stage leaves lib partly filled, so the caller should drop it.
bool AddArt(ArtLibrary& lib, std::string_view text, std::string& error,
            const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    if (r.Ok() && r.ExpectObject(root, "")) {
        Json pictures = r.RequireObject(root, "pictures", "");
        // A file may do without sprites, but a value that is there must be an object.
        Json sprites = root.Get("sprites");
        if (!sprites.IsNull()) r.ExpectObject(sprites, "sprites");
        // Checked before reading: a picture read here lands in `lib` and would hide the clash.
        for (const std::string& name : pictures.Keys())
            if (lib.Picture(name))
                r.Error(JsonReader::Member("pictures", name),
                        "expected a picture name no other art file uses, got \"" + name + "\"");
        for (const std::string& name : sprites.Keys())
            if (lib.Sprite(name))
                r.Error(JsonReader::Member("sprites", name),
                        "expected a sprite name no other art file uses, got \"" + name + "\"");
        // With a clash or a wrong type found, nothing of this file enters lib.
        if (r.Ok()) {
            PictureReader reader{r, pictures, lib, {}};
            // The returned pointer is not needed, since Get stores the picture itself. A name
            // already read through another picture's use returns at once.
            for (const std::string& name : pictures.Keys())
                reader.Get(name, JsonReader::Member("pictures", name));
            for (const std::string& name : sprites.Keys())
                lib.sprites[name] = std::make_shared<engine::Sprite>(
                    ReadSprite(r, sprites.Get(name), JsonReader::Member("sprites", name)));
        }
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return false;
    }
    return true;
}

std::optional<ArtLibrary> ParseArt(std::string_view text, std::string& error,
                                   const std::string& fileName) {
    ArtLibrary lib;
    if (!AddArt(lib, text, error, fileName)) return std::nullopt;
    return lib;
}

std::optional<ArtLibrary> LoadArt(std::string& error) {
    auto text = LoadDesignerText("art.json", error);
    if (!text) return std::nullopt;
    auto lib = ParseArt(*text, error);
    if (!lib) return std::nullopt;
    // Read second, so the characters' pictures can use those of art.json but not the other way
    // round.
    auto characters = LoadDesignerText(kCharactersArtFile, error);
    if (!characters || !AddArt(*lib, *characters, error, kCharactersArtFile)) return std::nullopt;
    return lib;
}

// Null comes back for an empty or unknown name, so the result must be tested before use.
PicturePtr RequirePicture(JsonReader& r, const ArtLibrary& art, const Json& obj,
                          std::string_view key, std::string_view path) {
    std::string name = r.RequireString(obj, key, path);
    if (name.empty()) return nullptr;
    PicturePtr p = art.Picture(name);
    if (!p)
        r.Error(JsonReader::Member(path, key),
                "expected the name of a picture in art.json, got \"" + name + "\"");
    return p;
}

} // namespace content
