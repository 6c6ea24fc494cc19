#pragma once
// Validating reader for designer data. Every failed expectation records one message of the form
// "<file>: <place>: <what was expected>", for example
// "levels.json: levels[3].scale: expected a number", and hands back the caller's default, so a
// loader can read a whole file straight through and report what was wrong at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace engine {

class JsonReader {
public:
    explicit JsonReader(std::string file);

    const std::string& File() const { return file; }

    // Parses the file's text; a syntax error is recorded as "<file>: line L, column C: ..." and
    // gives a null value.
    Json Parse(std::string_view text);

    // Places inside a document: Member("levels", "scale") is "levels.scale",
    // Index("levels", 3) is "levels[3]"; an empty path is the top of the document.
    static std::string Member(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t index);

    // Required members of the object `obj` found at `path`. A missing member, a member of the
    // wrong type, or `obj` not being an object records an error and gives `def`.
    double RequireNumber(const Json& obj, std::string_view key, std::string_view path,
                         double def = 0.0);
    float RequireFloat(const Json& obj, std::string_view key, std::string_view path,
                       float def = 0.0f);
    int RequireInt(const Json& obj, std::string_view key, std::string_view path, int def = 0);
    bool RequireBool(const Json& obj, std::string_view key, std::string_view path,
                     bool def = false);
    std::string RequireString(const Json& obj, std::string_view key, std::string_view path,
                              std::string_view def = {});
    // These give a null value on failure; reading on from it records nothing more, since the
    // first error already names the place.
    Json RequireObject(const Json& obj, std::string_view key, std::string_view path);
    Json RequireArray(const Json& obj, std::string_view key, std::string_view path);

    // Optional members: absent (or null) gives `def` silently; present with the wrong type is
    // still an error.
    double OptionalNumber(const Json& obj, std::string_view key, std::string_view path, double def);
    float OptionalFloat(const Json& obj, std::string_view key, std::string_view path, float def);
    int OptionalInt(const Json& obj, std::string_view key, std::string_view path, int def);
    bool OptionalBool(const Json& obj, std::string_view key, std::string_view path, bool def);
    std::string OptionalString(const Json& obj, std::string_view key, std::string_view path,
                               std::string_view def);

    // Checks a value already in hand (an array element, the document itself).
    bool ExpectObject(const Json& value, std::string_view path);
    bool ExpectArray(const Json& value, std::string_view path);
    float ExpectFloat(const Json& value, std::string_view path, float def = 0.0f);
    int ExpectInt(const Json& value, std::string_view path, int def = 0);
    std::string ExpectString(const Json& value, std::string_view path, std::string_view def = {});

    // The value as a float when it is a number a float can hold, with nothing recorded: a
    // fast path for long runs of numbers, whose places are spelled out only for a message.
    static bool TryFloat(const Json& value, float& out);

    // Records a designer-data error of the caller's own, e.g. a value out of range.
    void Error(std::string_view path, std::string_view what);

    bool Ok() const { return errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }
    // The first error, or "" when there is none.
    std::string FirstError() const;

private:
    enum class Kind { Number, Float, Int, Bool, String, Object, Array };
    // Looks up `key`; on a problem records it (unless `required` is false and the member is
    // simply absent) and returns false.
    bool Fetch(const Json& obj, std::string_view key, std::string_view path, Kind kind,
               bool required, Json& out);
    static bool Fits(const Json& value, Kind kind);
    bool Check(const Json& value, std::string_view path, Kind kind);
    bool HasFailed(std::string_view path) const;

    std::string file;
    std::vector<std::string> errors;
    std::vector<std::string> failed; // places whose value was wrong
};

} // namespace engine
