#pragma once
// A typeface the interface can ask for. The window draws every label with one CJK face, so a
// font here is the designer's choice by name; which one a label uses is kept by TextFont.
#include <memory>
#include <string>

namespace game {

struct UIFont {
    std::string name;
};

using UIFontPtr = std::shared_ptr<const UIFont>;

} // namespace game
