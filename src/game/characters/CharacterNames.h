#pragma once
// The display names of the characters: what the select and unlock screens show for a name.
#include <string>
#include <string_view>

namespace game {

// The display name of `name` from the fixed table, or `name` itself when it is not a key.
std::string CharacterDisplayName(std::string_view name);
// Whether `name` is a key of the table.
bool HasCharacterDisplayName(std::string_view name);

} // namespace game
