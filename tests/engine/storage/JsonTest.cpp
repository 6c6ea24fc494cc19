/*
 * Checks Json as a value type and JsonReader as the layer that turns wrong data into messages.
 * Json parses, edits and dumps documents, keeps member order and answers mismatched queries with
 * defaults or null instead of failing. JsonReader takes a parsed document, looks up members by
 * name and type, and collects an error with file and place for each mistake while returning a
 * fallback. A loader can therefore read a whole file and look at the errors at the end. Many cases
 * compare Dump output, which shows order, number kind and escapes at once.
 */
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using engine::Json;
using engine::JsonReader;

namespace {

// The names are not in alphabetical order, so a container that sorts its members would fail here.
// Dump writes no spaces.
TEST(Json, BuiltRecordKeepsMemberOrder) {
    Json rec = Json::Object();
    rec.Set("level", Json::Int(1));
    rec.Set("fishFoodUsed", Json::Int(0));
    rec.Set("lastCollectTime", Json::String("2026-01-01 10:00:00"));
    EXPECT_EQ(rec.Dump(),
              R"({"level":1,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})");

    // Replacing a member keeps its place.
    rec.Set("level", Json::Int(4));
    EXPECT_EQ(rec.Keys(), (std::vector<std::string>{"level", "fishFoodUsed", "lastCollectTime"}));
    EXPECT_EQ(rec.Get("level").AsInt(), 4);
}

TEST(Json, ParseAndDumpRoundTripKeepsOrderAndValues) {
    const std::string cases[] = {
        R"({"level":1,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})",
        R"({"z":1,"a":2,"m":{"y":[1,2.5,"x",true,null],"b":false}})",
        R"([])",
        R"({"text":"tab\tquote\" snowman \u2603"})",
    };
    for (const auto& text : cases) {
        std::string error;
        const auto parsed = Json::Parse(text, &error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        const auto again = Json::Parse(parsed->Dump());
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *parsed) << text;
    }
    EXPECT_EQ(Json::Parse(cases[1])->Dump(), cases[1]);
    EXPECT_EQ(Json::Parse("  {\n \"a\" : [ 1 , 2 ] }\n")->Dump(), R"({"a":[1,2]})");
}

// No query fails on the wrong type. Get and At give null for a missing name, an index past the end
// or a value that is no container, so lookups can be chained without checks. A caller who must
// tell a stored null from a missing member needs Has.
TEST(Json, TypeQueriesAndAccessorsGiveDefaultsOnMismatch) {
    const auto doc = Json::Parse(R"({"i":3,"f":2.5,"whole":3.0,"s":"hi","b":true,"n":null,
                                     "a":[10,20],"o":{"k":1},"big":18446744073709551615})");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsObject());
    EXPECT_TRUE(doc->Get("i").IsNumber());
    EXPECT_TRUE(doc->Get("i").IsInt());
    EXPECT_TRUE(doc->Get("f").IsNumber());
    EXPECT_FALSE(doc->Get("f").IsInt());
    EXPECT_FALSE(doc->Get("whole").IsInt()); // a fraction was written, so not an integer
    EXPECT_TRUE(doc->Get("s").IsString());
    EXPECT_TRUE(doc->Get("b").IsBool());
    EXPECT_TRUE(doc->Get("n").IsNull());
    EXPECT_TRUE(doc->Get("a").IsArray());
    EXPECT_TRUE(doc->Get("missing").IsNull());
    EXPECT_FALSE(doc->Has("missing"));
    EXPECT_TRUE(doc->Has("n"));

    EXPECT_EQ(doc->Get("i").AsInt(), 3);
    EXPECT_DOUBLE_EQ(doc->Get("i").AsNumber(), 3.0);
    // 2.5 is not cut to 2: a fraction is a mismatch and gives the default, and so does text.
    EXPECT_EQ(doc->Get("f").AsInt(-1), -1);
    EXPECT_EQ(doc->Get("s").AsInt(-1), -1);
    // Numbers are not turned into text either.
    EXPECT_EQ(doc->Get("i").AsString("d"), "d");
    EXPECT_EQ(doc->Get("s").AsString(), "hi");
    EXPECT_TRUE(doc->Get("b").AsBool());
    EXPECT_TRUE(doc->Get("i").AsBool(true));
    EXPECT_EQ(doc->Get("big").AsInt(-7), -7); // does not fit: default, not a wrapped value
    EXPECT_EQ(doc->Get("a").Size(), 2u);
    EXPECT_EQ(doc->Get("a").At(1).AsInt(), 20);
    EXPECT_TRUE(doc->Get("a").At(2).IsNull());
    EXPECT_TRUE(doc->Get("s").At(0).IsNull());
    EXPECT_TRUE(doc->Get("a").Get("k").IsNull());
    EXPECT_EQ(doc->Get("o").Get("k").AsInt(), 1);
}

// Get returns a value, not a reference: changing view or list leaves a as it was, and copy does
// not see what a gains later. To change an inner member, take it out, edit it and Set it back.
TEST(Json, CopiesBehaveAsValues) {
    Json a = *Json::Parse(R"({"inner":{"x":1},"list":[1]})");
    Json view = a.Get("inner");
    Json copy = a;
    a.Set("added", Json::Int(2));
    view.Set("x", Json::Int(99));
    Json list = a.Get("list");
    list.Push(Json::Int(2));

    EXPECT_EQ(a.Dump(), R"({"inner":{"x":1},"list":[1],"added":2})");
    EXPECT_EQ(copy.Dump(), R"({"inner":{"x":1},"list":[1]})");
    EXPECT_EQ(view.Dump(), R"({"x":99})");
    EXPECT_EQ(list.Dump(), "[1,2]");
    EXPECT_TRUE(a.Remove("inner"));
    // Remove tells whether there was something to remove, so the second call is false.
    EXPECT_FALSE(a.Remove("inner"));
    EXPECT_EQ(a.Dump(), R"({"list":[1],"added":2})");
}

// Plain documents are read by the game's own parser and the rest by the library's; both must
// give the values, kinds and text the library gives.
struct ParsedAs {
    // Input as written, and the text Dump must give for it.
    const char* text;
    const char* dump;
};

// Number kinds are the delicate part. Values up to 18446744073709551615 stay exact integers, and
// -9223372036854775809, one below the signed range, becomes a fraction. 1e2 has an exponent and so
// prints as 100.0. -0 is the integer 0, but -0.0 keeps its sign.
TEST(Json, EveryDocumentReadsAsTheLibraryReadsIt) {
    const ParsedAs cases[] = {
        {R"({"a": 1, "a": 2, "b": 3})", R"({"a":2,"b":3})"}, // a repeated name: the last wins
        {"[18446744073709551615, -9223372036854775808, 9223372036854775808, 1e2]",
         "[18446744073709551615,-9223372036854775808,9223372036854775808,100.0]"},
        {"[-0, -0.0, 0.5e1, 2E-1, -9223372036854775809]",
         "[0,-0.0,5.0,0.2,-9.223372036854776e+18]"},
        {" \t\r\n{ \"e\" : { } , \"l\":[ ] } ", R"({"e":{},"l":[]})"},
        {"[\"a\\\"b\", \"caf\\u00e9\", \"\xC3\xA9\"]", "[\"a\\\"b\",\"caf\xC3\xA9\",\"\xC3\xA9\"]"},
        {R"({"t":true,"f":false,"n":null})", R"({"t":true,"f":false,"n":null})"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = Json::Parse(c.text, &error);
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        EXPECT_EQ(parsed->Dump(), c.dump) << c.text;
        EXPECT_EQ(*parsed, *Json::Parse(c.dump)) << c.text;
    }
    const auto nums = Json::Parse("[18446744073709551615, -5, 2.5, 7]");
    // The value is an exact integer but too big for AsInt, so the default comes back; AsNumber
    // still gives it as a double.
    EXPECT_EQ(nums->At(0).AsInt(-1), -1);
    EXPECT_EQ(nums->At(1).AsInt(), -5);
    EXPECT_TRUE(nums->At(3).IsInt());
    EXPECT_FALSE(nums->At(2).IsInt());
    EXPECT_DOUBLE_EQ(nums->At(0).AsNumber(), 18446744073709551615.0);
    // Fractions come out bit for bit as strtod reads them, short ones and long ones alike.
    std::mt19937_64 rng(11);
    auto digits = [&rng](size_t n) {
        std::string d;
        for (size_t k = 0; k < n; ++k)
            d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string whole = digits(1 + rng() % 10);
        // JSON allows no leading zeros, so they are stripped: "0042" becomes "42". When there is
        // no other digit, the last zero is kept, so "000" becomes "0".
        whole = whole.substr(whole.find_first_not_of('0') == std::string::npos
                                 ? whole.size() - 1
                                 : whole.find_first_not_of('0'));
        std::string text = (rng() % 2 ? "-" : "") + whole + "." + digits(1 + rng() % 12);
        // A third of the texts get an exponent from -30 to 30.
        if (rng() % 3 == 0) text += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
        const auto v = Json::Parse("[" + text + "]");
        ASSERT_TRUE(v) << text;
        const double want = std::strtod(text.c_str(), nullptr);
        const double got = v->At(0).AsNumber();
        // Exact equality on purpose: a result off by the last bit is a failure.
        EXPECT_EQ(got, want) << text;
        // 0.0 and -0.0 compare equal, so the sign needs its own check for texts such as "-0.0".
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << text;
    }
    // What the library refuses stays refused.
    for (const char* bad : {"[01]", "[1.]", "[.5]", "[1e]", "[1e400]", "[-]", "[tru]", "{\"a\" 1}",
                            "[\"tab\tinside\"]"})
        EXPECT_FALSE(Json::Parse(bad)) << bad;
}

// The largest container anywhere inside, on both forms a parsed document takes (an escape
// sends it through the library's tree) and on a built one.
TEST(Json, MostEntriesFindsTheLargestContainerAtAnyDepth) {
    // Counts the direct entries of one container, not a sum over levels: the outer array with two
    // containers and two numbers gives 4, although more values lie inside. A plain value or an
    // empty container gives 0.
    struct Case {
        const char* text;
        size_t most;
    };
    const Case cases[] = {
        {"7", 0},
        {"[]", 0},
        {R"({"a": [1, 2], "b": {"c": [[1, 2, 3, 4, 5]]}})", 5},
        {R"({"a\u0041": [1, 2], "b": {"c": [[1, 2, 3, 4, 5]]}})", 5},
        {R"([{"x": 1, "y": 2, "z": 3}, [1, 2], 4, 5])", 4},
        {R"(["\n", {"x": 1, "y": 2, "z": 3}, []])", 3},
    };
    for (const auto& c : cases) {
        const auto parsed = Json::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->MostEntries(), c.most) << c.text;
    }
    Json built = Json::Object();
    built.Set("list", Json::Array().Push(Json::Int(1)).Push(Json::Int(2)).Push(Json::Int(3)));
    EXPECT_EQ(built.MostEntries(), 3u);
    // Asked of an inner value, the count covers that part alone: "a" has one member, but its list
    // has 4.
    EXPECT_EQ(Json::Parse(R"({"a": {"b": [1, 2, 3, 4]}})")->Get("a").MostEntries(), 4u);
}

// Edits to a parsed document must not leak into copies or into the values it came from. deep comes
// out of list and list out of doc, and each changes alone.
TEST(Json, AParsedDocumentChangesLikeABuiltOne) {
    Json doc = *Json::Parse(R"({"keep":{"x":1},"list":[1,{"deep":true}],"s":"v"})");
    const Json before = doc;
    Json list = doc.Get("list");
    list.Push(Json::String("more"));
    Json deep = list.At(1);
    deep.Set("deep", Json::Bool(false));
    // "new" receives the value of "keep", so removing "keep" below leaves it in place.
    doc.Set("s", Json::Int(2)).Set("new", doc.Get("keep"));
    EXPECT_EQ(doc.Dump(), R"({"keep":{"x":1},"list":[1,{"deep":true}],"s":2,"new":{"x":1}})");
    EXPECT_EQ(before.Dump(), R"({"keep":{"x":1},"list":[1,{"deep":true}],"s":"v"})");
    EXPECT_EQ(list.Dump(), R"([1,{"deep":true},"more"])");
    EXPECT_EQ(deep.Dump(), R"({"deep":false})");
    EXPECT_TRUE(doc.Remove("keep"));
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"list", "s", "new"}));
    Json moved = std::move(list);
    EXPECT_EQ(moved.Size(), 3u);
    EXPECT_TRUE(list.IsNull()); // NOLINT(bugprone-use-after-move): moved-from reads as null
}

// The position is only a part of the message to look for. For the unterminated string the column
// number is left open.
struct BadParse {
    const char* text;
    const char* position;
};

// Lines and columns count from 1. Input that ends too early is reported just past its last
// character: "[1, 2" has 5, so the error is at column 6.
TEST(Json, ParseErrorsNameLineAndColumn) {
    const BadParse cases[] = {
        {"{\"a\":1,}", "line 1, column 8"}, {"{\n  \"a\": 1,\n  \"b\": x\n}", "line 3, column 8"},
        {"[1, 2", "line 1, column 6"},      {"", "line 1, column 1"},
        {"{} 5", "line 1, column 4"},       {"\"unterminated", "line 1, column"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.position), std::string::npos) << c.text << " -> " << error;
        // The library's own message prefix must not reach the reader of the error.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

// A parser that calls itself for each bracket would use up the stack on 100000 of them, so depth
// is limited and the refusal is an ordinary error.
TEST(Json, RejectsAbsurdNestingWithoutCrashing) {
    const std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(Json::Parse(deep, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // Brackets inside strings do not count.
    EXPECT_TRUE(Json::Parse("\"" + deep + "\""));
    // Whole documents: 256 levels are read, one more is refused with its place, either bracket.
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
        // Wraps the number 1 in the given number of containers: two levels give [[1]] or
        // {"a":{"a":1}}. Objects need a member name at each level to be valid, so that depth is
        // the only reason for refusal.
        auto nested = [open, close](int levels) {
            std::string t;
            for (int i = 0; i < levels; ++i)
                t += open == '{' ? std::string("{\"a\":") : std::string(1, open);
            t += "1";
            return t + std::string(static_cast<size_t>(levels), close);
        };
        EXPECT_TRUE(Json::Parse(nested(256))) << open;
        std::string why;
        EXPECT_FALSE(Json::Parse(nested(257), &why)) << open;
        EXPECT_NE(why.find("nested deeper than 256"), std::string::npos) << why;
    }
}

// The byte 0xFF cannot occur in UTF-8. It comes out as EF BF BD, the replacement character U+FFFD,
// while the valid text before it is kept.
TEST(Json, DumpReplacesInvalidUtf8InsteadOfFailing) {
    const Json s = Json::String(std::string("ok\xff", 3));
    EXPECT_EQ(s.Dump(), "\"ok\xEF\xBF\xBD\"");
}

// A small designer file read the way a loader does it.
class JsonReaderTest : public ::testing::Test {
protected:
    // The name given here starts each message and is no path that gets opened; the text comes from
    // Load.
    JsonReader reader{"levels.json"};
    Json doc;
    // Parsing goes through the reader, so syntax errors land in the same list as wrong types.
    void Load(const char* text) { doc = reader.Parse(text); }
};

// An empty place stands for the top level. For inner objects the caller passes the place along, as
// the reader uses it for its messages.
TEST_F(JsonReaderTest, ReadsValidDataWithoutErrors) {
    Load(R"({"name":"reef","levels":[{"scale":1.5,"count":3,"boss":false}],"speed":2})");
    EXPECT_EQ(reader.RequireString(doc, "name", ""), "reef");
    const Json levels = reader.RequireArray(doc, "levels", "");
    const std::string place = JsonReader::Index("levels", 0);
    EXPECT_EQ(place, "levels[0]");
    EXPECT_FLOAT_EQ(reader.RequireFloat(levels.At(0), "scale", place), 1.5f);
    EXPECT_EQ(reader.RequireInt(levels.At(0), "count", place), 3);
    // The fallback is true, so false shows that the value was read from the document.
    EXPECT_FALSE(reader.RequireBool(levels.At(0), "boss", place, true));
    EXPECT_FLOAT_EQ(reader.RequireFloat(doc, "speed", ""), 2.0f); // integers are numbers too
    EXPECT_EQ(reader.OptionalInt(doc, "absent", "", 42), 42);
    EXPECT_TRUE(reader.Ok()) << reader.FirstError();
}

// One wrong value and the full message expected for it.
struct FieldCase {
    const char* text; // the member "v" of levels[3]
    char kind;        // f float, i int, s string, b bool, o object, a array
    const char* error;
};

// Each call must return its fallback, or null for containers, and add exactly one message. Being a
// number is not enough: 1e300 is beyond a float, and 3000000000 is above 2147483647, the largest
// 32-bit int.
TEST_F(JsonReaderTest, WrongTypesNameFilePlaceAndExpectation) {
    const FieldCase cases[] = {
        {R"("big")", 'f', "levels.json: levels[3].v: expected a number"},
        {R"(null)", 'f', "levels.json: levels[3].v: expected a number"},
        {R"(1e300)", 'f',
         "levels.json: levels[3].v: expected a number within the range of a float"},
        {R"(2.5)", 'i', "levels.json: levels[3].v: expected an integer, not a fraction"},
        {R"(3000000000)", 'i',
         "levels.json: levels[3].v: expected an integer that fits in 32 bits"},
        {R"(true)", 'i', "levels.json: levels[3].v: expected an integer"},
        {R"(5)", 's', "levels.json: levels[3].v: expected a string"},
        {R"(1)", 'b', "levels.json: levels[3].v: expected true or false"},
        {R"([])", 'o', "levels.json: levels[3].v: expected an object"},
        {R"({})", 'a', "levels.json: levels[3].v: expected an array"},
    };
    for (const auto& c : cases) {
        // A new reader per case, as errors add up over a reader's life and exactly one is
        // expected.
        JsonReader r("levels.json");
        // Three empty objects come first so that the tested one has index 3 and the message must
        // show the real position.
        const Json d = r.Parse(std::string(R"({"levels":[{},{},{},{"v":)") + c.text + "}]}");
        // Member with an empty parent gives "levels" without a leading dot, and Index makes it
        // "levels[3]".
        const std::string place = JsonReader::Index(JsonReader::Member("", "levels"), 3);
        const Json level = r.RequireArray(d, "levels", "").At(3);
        switch (c.kind) {
        case 'f':
            EXPECT_EQ(r.RequireFloat(level, "v", place, -1.0f), -1.0f);
            break;
        case 'i':
            EXPECT_EQ(r.RequireInt(level, "v", place, -1), -1);
            break;
        case 's':
            EXPECT_EQ(r.RequireString(level, "v", place, "d"), "d");
            break;
        case 'b':
            EXPECT_TRUE(r.RequireBool(level, "v", place, true));
            break;
        case 'o':
            EXPECT_TRUE(r.RequireObject(level, "v", place).IsNull());
            break;
        default:
            EXPECT_TRUE(r.RequireArray(level, "v", place).IsNull());
            break;
        }
        ASSERT_EQ(r.Errors().size(), 1u) << c.text;
        EXPECT_EQ(r.FirstError(), c.error);
    }
}

// Optional excuses absence, not a wrong type: "fast" for speed is reported although the fallback
// is used. Together with the missing count that makes two errors, while the null tint adds none.
TEST_F(JsonReaderTest, MissingMembersAndOptionalWrongTypes) {
    Load(R"({"speed":"fast","tint":null})");
    EXPECT_EQ(reader.RequireInt(doc, "count", "", 7), 7);
    EXPECT_FLOAT_EQ(reader.OptionalFloat(doc, "speed", "", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(reader.OptionalFloat(doc, "tint", "", 0.5f), 0.5f); // null counts as absent
    ASSERT_EQ(reader.Errors().size(), 2u);
    EXPECT_EQ(reader.Errors()[0], "levels.json: count: missing, expected an integer");
    EXPECT_EQ(reader.Errors()[1], "levels.json: speed: expected a number");
}

// RequireObject reports the array and returns null. Reading members from that null at the same
// place stays silent, so one wrong value does not bring a message for each field below it.
TEST_F(JsonReaderTest, OneMistakeGivesOneMessage) {
    Load(R"({"player":[1,2]})");
    const Json player = reader.RequireObject(doc, "player", "");
    reader.RequireFloat(player, "speed", "player");
    reader.RequireFloat(player, "turn", "player");
    EXPECT_EQ(reader.Errors(), std::vector<std::string>{"levels.json: player: expected an object"});

    // A null that nobody reported is still caught.
    JsonReader other("x.json");
    other.RequireFloat(Json(), "speed", "player");
    EXPECT_EQ(other.FirstError(), "x.json: player: expected an object");
}

// Expect functions check a value already in hand, where Require functions look up a member of an
// object. With an empty place the message says "top level", and an index on it gives just "[1]".
TEST_F(JsonReaderTest, SyntaxErrorsAndTopLevelShape) {
    Load("{\"a\": 1,\n\"b\": }");
    ASSERT_EQ(reader.Errors().size(), 1u);
    // Searching backwards from position 0 tests for a prefix; the wording after the column is left
    // open.
    EXPECT_EQ(reader.FirstError().rfind("levels.json: line 2, column 6: ", 0), 0u)
        << reader.FirstError();

    JsonReader r("list.json");
    const Json d = r.Parse("[1, \"two\"]");
    EXPECT_FALSE(r.ExpectObject(d, ""));
    EXPECT_EQ(r.ExpectInt(d.At(1), JsonReader::Index("", 1), -1), -1);
    EXPECT_EQ(r.Errors(), (std::vector<std::string>{"list.json: top level: expected an object",
                                                    "list.json: [1]: expected an integer"}));
    // Lets a loader report its own rules, such as a lower limit, in the same list and with the
    // same file name in front.
    r.Error("[0]", "must be at least 2");
    EXPECT_EQ(r.Errors().back(), "list.json: [0]: must be at least 2");
}

} // namespace
