#pragma once
// Procedural art from designer data: named pictures made of shapes (fish, rocks, mines, coins,
// eggs, chests) for the world, and named sprites for the interface (icons, buttons, frames).
//
// A world picture is a list of shapes drawn in order:
//   {"kind": "ellipse"|"rectangle"|"roundedRectangle"|"polygon"|"ring",
//    "size": [w, h], "corner": r, "points": [[x, y], ...], "outline": bool, "thickness": t,
//    "color": colour, "color2": colour, "gradientAngle": degrees (a gradient when color2 is given),
//    "offset": [x, y], "rotation": degrees, "scale": [x, y], "segments": 0..256}
// An entry {"use": "otherPicture", "offset": [x, y], "scale": [x, y], "rotation": d} copies
// another picture's shapes, placed as given, so parts (an eye, a fin) are written once; a
// picture holds at most 4096 shapes with every use unfolded.
// An interface sprite is one record:
//   {"shape": "rect"|"roundedRect"|"ellipse"|"circle"|"ring"|"triangle"|"arrow"|"polygon",
//    "corner": r, "ring": fraction, "direction": "up"|"down"|"left"|"right",
//    "points": [[x, y], ...], "outline": colour, "outlineWidth": w,
//    "top": colour, "bottom": colour (a vertical gradient), "size": [w, h]}
// Every file also keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in
// any one array or object: points, shapes, pictures, sprites); a value past a bound refuses
// the file, naming the place.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shape.h"
#include "engine/storage/JsonReader.h"
#include "engine/ui/Sprite.h"

namespace content {

inline constexpr int kMaxShapeSegments = 256;
inline constexpr std::size_t kMaxPictureShapes = 4096;

using Picture = std::vector<engine::Shape>;
using PicturePtr = std::shared_ptr<const Picture>;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

struct ArtLibrary {
    std::map<std::string, PicturePtr, std::less<>> pictures;
    std::map<std::string, SpritePtr, std::less<>> sprites;

    // Null when there is no such picture / sprite.
    PicturePtr Picture(std::string_view name) const;
    SpritePtr Sprite(std::string_view name) const;
};

// Reads {"pictures": {name: [shape...]}, "sprites": {name: sprite}}. Pictures may use
// pictures defined anywhere in the file (not themselves, directly or through others).
std::optional<ArtLibrary> ParseArt(std::string_view text, std::string& error,
                                   const std::string& fileName = "art.json");
// Adds a further art file of the same shape to `lib` (the characters' pictures live in their
// own, generated file). Its pictures may use those already in `lib`; a picture or sprite name
// `lib` already has is an error. False with `error` set on bad data (`lib` is then partial).
bool AddArt(ArtLibrary& lib, std::string_view text, std::string& error,
            const std::string& fileName);
inline constexpr const char* kCharactersArtFile = "characters_art.json";
// art.json, then characters_art.json added to it.
std::optional<ArtLibrary> LoadArt(std::string& error);

// Readers for other designer files that name or embed art.
engine::Shape ReadShape(engine::JsonReader& r, const engine::Json& value, std::string_view path);
engine::Sprite ReadSprite(engine::JsonReader& r, const engine::Json& value, std::string_view path);
// A picture by name from the library, or an error at `path` naming the missing picture.
PicturePtr RequirePicture(engine::JsonReader& r, const ArtLibrary& art, const engine::Json& obj,
                          std::string_view key, std::string_view path);

} // namespace content
