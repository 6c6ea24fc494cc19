#include "engine/storage/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"

namespace engine {

using Tree = nlohmann::ordered_json;

namespace {

// Deep nesting would exhaust the stack in the library's recursive dump and compare; no record
// of ours comes anywhere near this.
constexpr int kMaxDepth = 256;

// A parsed document that is only read: every value lives in one array of nodes and every
// string is a view of the document's own copy of the text, so reading designer data costs
// two allocations instead of two per value. The library's tree is made from it on the first
// change, dump or comparison.
struct Node {
    enum Kind : std::uint8_t { Null, False, True, Int, Unsigned, Float, String, Array, Object };
    const char* key = nullptr; // members of an object only
    std::uint32_t keyLen = 0;
    std::uint32_t count = 0; // elements or members; the length of a string
    std::uint32_t first = 0; // index of the first element or member
    Kind kind = Null;
    union {
        std::int64_t i;
        std::uint64_t u;
        double d;
        const char* s;
    };
    Node() : i(0) {}
    std::string_view Key() const { return {key, keyLen}; }
};

struct Doc {
    std::string text;
    std::vector<Node> nodes; // the root is the last
};

// Reads the JSON the library reads, and gives up (nullopt) on anything unusual: escapes,
// bytes outside ASCII, a repeated member name, numbers beyond a double, any syntax error.
// The library parses those, so its messages and its rules for them stay exactly as they were.
class FastParser {
public:
    explicit FastParser(Doc& doc) : doc(doc), p(doc.text.data()), end(p + doc.text.size()) {}

    bool Run() {
        doc.nodes.reserve(doc.text.size() / 8);
        stack.reserve(256);
        Node root;
        if (!Value(root)) return false;
        Skip();
        if (p != end) return false;
        doc.nodes.push_back(root);
        return true;
    }

private:
    Doc& doc;
    const char* p;
    const char* end;
    std::vector<Node> stack; // elements of the containers being read
    std::vector<std::string_view> keys;
    int depth = 0; // past kMaxDepth the document goes to the library's reader, which refuses it

    void Skip() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }
    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word)
            return false;
        p += word.size();
        return true;
    }
    bool Str(const char*& s, std::uint32_t& len) {
        ++p; // the opening quote
        const char* from = p;
        while (p != end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                s = from;
                len = static_cast<std::uint32_t>(p - from);
                ++p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++p;
        }
        return false;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    // A number already checked against the grammar, as a double when its digits (at most 15
    // of them, so below 2^53) and its power of ten (at most 22 either way) are exact doubles:
    // one multiplication or division then rounds correctly, as strtod does.
    static std::optional<double> ShortDecimal(const char* from, const char* to) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = *from == '-';
        const char* c = negative ? from + 1 : from;
        std::uint64_t digits = 0;
        int count = 0, scale = 0;
        for (; c != to && Digit(*c); ++c) {
            if (digits != 0 || *c != '0') ++count;
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
            if (count > 15) return std::nullopt;
        }
        if (c != to && *c == '.') {
            for (++c; c != to && Digit(*c); ++c) {
                if (digits != 0 || *c != '0') ++count;
                digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
                --scale;
                if (count > 15) return std::nullopt;
            }
        }
        if (c != to) { // the exponent
            ++c;
            bool minus = false;
            if (*c == '+' || *c == '-') minus = *c++ == '-';
            int e = 0;
            for (; c != to; ++c) {
                e = e * 10 + (*c - '0');
                if (e > 400) return std::nullopt;
            }
            scale += minus ? -e : e;
        }
        if (scale < -22 || scale > 22) return std::nullopt;
        double v = static_cast<double>(digits);
        v = scale < 0 ? v / kPow10[-scale] : v * kPow10[scale];
        if (!std::isfinite(v)) return std::nullopt;
        return negative ? -v : v;
    }
    bool Number(Node& out) {
        const char* from = p;
        if (*p == '-') ++p;
        if (p == end) return false;
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p != end && Digit(*p))
                ++p;
        } else {
            return false;
        }
        bool integer = true;
        if (p != end && *p == '.') {
            integer = false;
            ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p))
                ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            integer = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p))
                ++p;
        }
        if (integer) {
            // As the library: signed when negative, unsigned otherwise, a double when too big.
            if (*from == '-') {
                std::int64_t v = 0;
                if (std::from_chars(from, p, v).ec == std::errc()) {
                    out.kind = Node::Int;
                    out.i = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(from, p, v).ec == std::errc()) {
                    out.kind = Node::Unsigned;
                    out.u = v;
                    return true;
                }
            }
        }
        // Most designer numbers are short decimals: digits that fit a double exactly, scaled by
        // an exact power of ten, give in one rounding what strtod gives.
        if (const auto quick = ShortDecimal(from, p)) {
            out.kind = Node::Float;
            out.d = *quick;
            return true;
        }
        // Else strtod, as the library (and not every standard library has from_chars for doubles);
        // the token is followed by a character no number goes on with. A locale whose decimal
        // point is not '.' stops it short, and the library takes over.
        char* stop = nullptr;
        const double d = std::strtod(from, &stop);
        if (stop != p || !std::isfinite(d)) return false;
        out.kind = Node::Float;
        out.d = d;
        return true;
    }
    // Moves the elements read since `mark` to the document, contiguous.
    void Close(Node& out, size_t mark) {
        out.first = static_cast<std::uint32_t>(doc.nodes.size());
        out.count = static_cast<std::uint32_t>(stack.size() - mark);
        doc.nodes.insert(doc.nodes.end(), stack.begin() + static_cast<std::ptrdiff_t>(mark),
                         stack.end());
        stack.resize(mark);
    }
    bool Distinct(size_t mark) {
        const size_t n = stack.size() - mark;
        if (n < 2) return true;
        if (n <= 8) {
            for (size_t a = mark; a < stack.size(); ++a)
                for (size_t b = a + 1; b < stack.size(); ++b)
                    if (stack[a].Key() == stack[b].Key()) return false;
            return true;
        }
        keys.clear();
        for (size_t a = mark; a < stack.size(); ++a)
            keys.push_back(stack[a].Key());
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
    }
    bool Value(Node& out) {
        Skip();
        if (p == end) return false;
        switch (*p) {
        case '{': {
            ++p;
            if (++depth > kMaxDepth) return false;
            const size_t mark = stack.size();
            Skip();
            if (p != end && *p == '}') {
                ++p;
            } else {
                for (;;) {
                    Skip();
                    if (p == end || *p != '"') return false;
                    const char* k;
                    std::uint32_t klen;
                    if (!Str(k, klen)) return false;
                    Skip();
                    if (p == end || *p != ':') return false;
                    ++p;
                    Node v;
                    if (!Value(v)) return false;
                    v.key = k;
                    v.keyLen = klen;
                    stack.push_back(v);
                    Skip();
                    if (p == end) return false;
                    if (*p == ',') {
                        ++p;
                        continue;
                    }
                    if (*p != '}') return false;
                    ++p;
                    break;
                }
            }
            if (!Distinct(mark)) return false;
            out.kind = Node::Object;
            Close(out, mark);
            --depth;
            return true;
        }
        case '[': {
            ++p;
            if (++depth > kMaxDepth) return false;
            const size_t mark = stack.size();
            Skip();
            if (p != end && *p == ']') {
                ++p;
            } else {
                for (;;) {
                    Node v;
                    if (!Value(v)) return false;
                    stack.push_back(v);
                    Skip();
                    if (p == end) return false;
                    if (*p == ',') {
                        ++p;
                        continue;
                    }
                    if (*p != ']') return false;
                    ++p;
                    break;
                }
            }
            out.kind = Node::Array;
            Close(out, mark);
            --depth;
            return true;
        }
        case '"':
            out.kind = Node::String;
            return Str(out.s, out.count);
        case 't':
            out.kind = Node::True;
            return Literal("true");
        case 'f':
            out.kind = Node::False;
            return Literal("false");
        case 'n':
            out.kind = Node::Null;
            return Literal("null");
        default:
            return Number(out);
        }
    }
};

const Node* Kids(const Doc& doc, const Node& n) {
    return doc.nodes.data() + n.first;
}

Tree ToTree(const Doc& doc, const Node& n) {
    switch (n.kind) {
    case Node::Null:
        return Tree();
    case Node::False:
        return Tree(false);
    case Node::True:
        return Tree(true);
    case Node::Int:
        return Tree(n.i);
    case Node::Unsigned:
        return Tree(n.u);
    case Node::Float:
        return Tree(n.d);
    case Node::String:
        return Tree(std::string(n.s, n.count));
    case Node::Array: {
        Tree t = Tree::array();
        const Node* k = Kids(doc, n);
        for (std::uint32_t i = 0; i < n.count; ++i)
            t.push_back(ToTree(doc, k[i]));
        return t;
    }
    case Node::Object: {
        Tree t = Tree::object();
        const Node* k = Kids(doc, n);
        for (std::uint32_t i = 0; i < n.count; ++i)
            t[std::string(k[i].Key())] = ToTree(doc, k[i]);
        return t;
    }
    }
    return Tree();
}

} // namespace

struct JsonAccess {
    static Json Adopt(Tree value) { return Json(std::make_shared<Tree>(std::move(value))); }
    static const Node* View(const Json& j) { return static_cast<const Node*>(j.view); }
    static const Doc& DocOf(const Json& j) { return *static_cast<const Doc*>(j.node.get()); }
    static Json ViewChild(const Json& parent, const Node& child) {
        return Json(parent.node, &child);
    }
    // The library's tree of a value, made from a read-only document when it is one.
    static Tree TreeOf(const Json& j) {
        if (const Node* n = View(j)) return ToTree(DocOf(j), *n);
        return j.node ? *static_cast<const Tree*>(j.node.get()) : Tree();
    }
    // A view of `child` that keeps the whole tree of `parent` alive.
    static Json Child(const Json& parent, const Tree& child) {
        return Json(std::shared_ptr<void>(parent.node, const_cast<Tree*>(&child)));
    }
    static Tree& Write(Json& j) { return *static_cast<Tree*>(j.node.get()); }
};

namespace {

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
    // The read-only parse keeps to the depth bound itself, so a document it takes needs no
    // scan for depth first.
    {
        auto doc = std::make_shared<Doc>();
        doc->text.assign(text);
        if (FastParser(*doc).Run()) {
            const Node* root = &doc->nodes.back();
            return Json(std::shared_ptr<void>(std::move(doc)), root);
        }
    }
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
    if (view) return JsonAccess::TreeOf(*this).dump(-1, ' ', false, Tree::error_handler_t::replace);
    return Read(node).dump(-1, ' ', false, Tree::error_handler_t::replace);
}

Json::Type Json::GetType() const {
    if (const Node* n = JsonAccess::View(*this)) {
        switch (n->kind) {
        case Node::Null:
            return Type::Null;
        case Node::False:
        case Node::True:
            return Type::Bool;
        case Node::Int:
        case Node::Unsigned:
        case Node::Float:
            return Type::Number;
        case Node::String:
            return Type::String;
        case Node::Array:
            return Type::Array;
        case Node::Object:
            return Type::Object;
        }
    }
    const Tree& t = Read(node);
    if (t.is_object()) return Type::Object;
    if (t.is_array()) return Type::Array;
    if (t.is_string()) return Type::String;
    if (t.is_boolean()) return Type::Bool;
    if (t.is_number()) return Type::Number;
    return Type::Null;
}

bool Json::IsInt() const {
    if (const Node* n = JsonAccess::View(*this))
        return n->kind == Node::Int || n->kind == Node::Unsigned;
    return Read(node).is_number_integer();
}

bool Json::AsBool(bool def) const {
    if (const Node* n = JsonAccess::View(*this))
        return n->kind == Node::True ? true : n->kind == Node::False ? false : def;
    const Tree& t = Read(node);
    return t.is_boolean() ? t.get<bool>() : def;
}

double Json::AsNumber(double def) const {
    if (const Node* n = JsonAccess::View(*this)) {
        switch (n->kind) {
        case Node::Int:
            return static_cast<double>(n->i);
        case Node::Unsigned:
            return static_cast<double>(n->u);
        case Node::Float:
            return n->d;
        default:
            return def;
        }
    }
    const Tree& t = Read(node);
    return t.is_number() ? t.get<double>() : def;
}

std::int64_t Json::AsInt(std::int64_t def) const {
    if (const Node* n = JsonAccess::View(*this)) {
        if (n->kind == Node::Unsigned)
            return n->u > static_cast<std::uint64_t>(INT64_MAX) ? def
                                                                : static_cast<std::int64_t>(n->u);
        return n->kind == Node::Int ? n->i : def;
    }
    const Tree& t = Read(node);
    if (t.is_number_unsigned()) {
        const auto u = t.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? def : static_cast<std::int64_t>(u);
    }
    return t.is_number_integer() ? t.get<std::int64_t>() : def;
}

std::string Json::AsString(std::string_view def) const {
    if (const Node* n = JsonAccess::View(*this))
        return n->kind == Node::String ? std::string(n->s, n->count) : std::string(def);
    const Tree& t = Read(node);
    return t.is_string() ? t.get<std::string>() : std::string(def);
}

std::size_t Json::Size() const {
    if (const Node* n = JsonAccess::View(*this))
        return n->kind == Node::Array || n->kind == Node::Object ? n->count : 0;
    const Tree& t = Read(node);
    return t.is_object() || t.is_array() ? t.size() : 0;
}

namespace {
std::size_t MostEntriesIn(const Doc& doc, const Node& n) {
    if (n.kind != Node::Array && n.kind != Node::Object) return 0;
    std::size_t most = n.count;
    const Node* k = Kids(doc, n);
    for (std::uint32_t i = 0; i < n.count; ++i)
        most = std::max(most, MostEntriesIn(doc, k[i]));
    return most;
}

std::size_t MostEntriesIn(const Tree& t) {
    if (!t.is_array() && !t.is_object()) return 0;
    std::size_t most = t.size();
    for (const Tree& v : t)
        most = std::max(most, MostEntriesIn(v));
    return most;
}
} // namespace

std::size_t Json::MostEntries() const {
    if (const Node* n = JsonAccess::View(*this)) return MostEntriesIn(JsonAccess::DocOf(*this), *n);
    return MostEntriesIn(Read(node));
}

namespace {
const Node* FindMember(const Doc& doc, const Node& n, std::string_view key) {
    if (n.kind != Node::Object) return nullptr;
    const Node* k = Kids(doc, n);
    for (std::uint32_t i = 0; i < n.count; ++i)
        if (k[i].Key() == key) return &k[i];
    return nullptr;
}
} // namespace

bool Json::Has(std::string_view key) const {
    if (const Node* n = JsonAccess::View(*this))
        return FindMember(JsonAccess::DocOf(*this), *n, key) != nullptr;
    const Tree& t = Read(node);
    return t.is_object() && t.find(key) != t.end();
}

Json Json::Get(std::string_view key) const {
    if (const Node* n = JsonAccess::View(*this)) {
        const Node* m = FindMember(JsonAccess::DocOf(*this), *n, key);
        return m ? JsonAccess::ViewChild(*this, *m) : Json();
    }
    const Tree& t = Read(node);
    if (!t.is_object()) return Json();
    const auto it = t.find(key);
    return it == t.end() ? Json() : JsonAccess::Child(*this, *it);
}

Json Json::At(std::size_t index) const {
    if (const Node* n = JsonAccess::View(*this)) {
        if (n->kind != Node::Array || index >= n->count) return Json();
        return JsonAccess::ViewChild(*this, Kids(JsonAccess::DocOf(*this), *n)[index]);
    }
    const Tree& t = Read(node);
    if (!t.is_array() || index >= t.size()) return Json();
    return JsonAccess::Child(*this, t[index]);
}

std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    if (const Node* n = JsonAccess::View(*this)) {
        if (n->kind != Node::Object) return keys;
        keys.reserve(n->count);
        const Node* k = Kids(JsonAccess::DocOf(*this), *n);
        for (std::uint32_t i = 0; i < n->count; ++i)
            keys.emplace_back(k[i].Key());
        return keys;
    }
    const Tree& t = Read(node);
    if (!t.is_object()) return keys;
    keys.reserve(t.size());
    for (const auto& [k, v] : t.items())
        keys.push_back(k);
    return keys;
}

void Json::MakeUnique() {
    // Copy on write: once the tree is shared (a copy, or a view of a member), detach first so
    // the change stays ours. A read-only document always becomes a tree of our own.
    if (view) {
        node = std::make_shared<Tree>(JsonAccess::TreeOf(*this));
        view = nullptr;
    } else if (!node) {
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
    t[std::string(key)] = JsonAccess::TreeOf(value);
    return *this;
}

Json& Json::Push(Json value) {
    MakeUnique();
    Tree& t = JsonAccess::Write(*this);
    FF_ASSERT(t.is_null() || t.is_array(), "Json::Push on a value that is not an array");
    if (t.is_null()) t = Tree::array();
    t.push_back(JsonAccess::TreeOf(value));
    return *this;
}

bool Json::Remove(std::string_view key) {
    if (!Has(key)) return false;
    MakeUnique();
    JsonAccess::Write(*this).erase(std::string(key));
    return true;
}

bool operator==(const Json& a, const Json& b) {
    if (a.view || b.view) return JsonAccess::TreeOf(a) == JsonAccess::TreeOf(b);
    return Read(a.node) == Read(b.node);
}

} // namespace engine
