#pragma once
// Readers for the value kinds that designer files share: curves, colours, vectors.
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
