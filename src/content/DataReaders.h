#pragma once
// Readers for the value kinds that designer files share: curves, colours, vectors.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonReader.h"

namespace content {

// Bounds every designer file keeps, whatever reader takes it: a document larger, nested deeper
// or with more members or elements in one object or array would cost memory and time at every
// start (or the stack, in readers that recurse) for nothing a designer needs. Each reader checks
// its own, smaller limits on top (counts, copies, lengths), written in its shape comment.
inline constexpr std::size_t kMaxDesignerFileBytes = 4u << 20;
inline constexpr int kMaxDesignerDepth = 64;
inline constexpr std::size_t kMaxDesignerEntries = 4096;
// Every text size (a glyph atlas is made for each size used).
inline constexpr int kMaxFontSize = 512;

// Parses a designer file's text with `r` (a syntax error is recorded as the reader does) and
// checks the bounds above; past one, records the error (naming the array or object with too
// many entries) and gives null.
engine::Json ParseDesignerJson(engine::JsonReader& r, std::string_view text);

// An integer read at `path` must lie in [min, max]; outside records "expected <what> from min
// to max, got v" and gives the nearest bound, so nothing is ever sized by a refused value.
int CheckRange(engine::JsonReader& r, int value, std::string_view path, int min, int max,
               std::string_view what = "a count");
// The optional integer member `key` (absent: `def`), checked as above.
int OptionalCount(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                  std::string_view path, int def, int min, int max,
                  std::string_view what = "a count");
int RequireCount(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                 std::string_view path, int def, int min, int max,
                 std::string_view what = "a count");
// An array (or object) at `path` holds at most `max` entries.
bool CheckSize(engine::JsonReader& r, const engine::Json& value, std::string_view path,
               std::size_t max);
// A text at `path` is at most `max` bytes long.
bool CheckLength(engine::JsonReader& r, std::string_view text, std::string_view path,
                 std::size_t max);
// A number read at `path` must lie in [min, max] (used for the sizes that set how much is
// built: durations, widths, densities).
float CheckBetween(engine::JsonReader& r, float value, std::string_view path, float min, float max);

// The text of a designer file in the assets folder; nothing, with `error` naming the file and
// the folder, when it cannot be read.
std::optional<std::string> LoadDesignerText(std::string_view name, std::string& error);

// A curve is either an array of [time, value] pairs joined by straight lines, or an object
// {"keys": [{"time": t, "value": v, "in": slope, "out": slope}, ...]} with explicit tangents,
// or {"smooth": [[t, v], ...]} with smoothed tangents. A bare number is a constant curve.
engine::Curve ReadCurve(engine::JsonReader& r, const engine::Json& value, std::string_view path);
engine::Curve RequireCurve(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                           std::string_view path);

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components 0..1.
engine::Color ReadColor(engine::JsonReader& r, const engine::Json& value, std::string_view path);
engine::Color RequireColor(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                           std::string_view path);

// [x, y] and [x, y(, z)].
engine::Vec2 ReadVec2(engine::JsonReader& r, const engine::Json& value, std::string_view path);
engine::Vec3 ReadVec3(engine::JsonReader& r, const engine::Json& value, std::string_view path);
// The member `key` as [x, y]; a missing one is an error, an optional one gives `def`.
engine::Vec2 RequireVec2(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                         std::string_view path);
engine::Vec2 OptionalVec2(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                          std::string_view path, engine::Vec2 def);

// A name member that must pass `known` (a lookup in another table); `what` completes the
// error "expected the name of <what>". Absent and not required: "".
std::string RequireKnownName(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                             std::string_view path,
                             const std::function<bool(const std::string&)>& known,
                             std::string_view what, bool required = true);

// A number above zero. A missing (when required) or mistyped member records that error and
// gives `def`; zero or less records "expected a positive number".
float RequirePositive(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                      std::string_view path, float def = 1.0f);
float OptionalPositive(engine::JsonReader& r, const engine::Json& obj, std::string_view key,
                       std::string_view path, float def);

// A [x, y, w, h] rectangle.
engine::Rect ReadRect(engine::JsonReader& r, const engine::Json& value, std::string_view path);

} // namespace content
