/*
 * Translates character names into the text shown to players, using one constant table. Both public
 * functions go through Find, so they agree on what counts as a key; they differ only in what they
 * make of a miss.
 */
#include "game/characters/CharacterNames.h"

#include <array>
#include <utility>

namespace game {

namespace {
// Fixed by the game's text: "Snoozie" really is shown with a leading space, in lower case.
constexpr std::array<std::pair<std::string_view, std::string_view>, 61> kNames{{
    {"GoldFish", "金鱼"},
    {"Bully", "恶霸鱼"},
    {"Flaps", "扑翼鱼"},
    {"Rex", "雷克斯鱼"},
    {"Patty", "帕蒂鱼"},
    {"Polar", "极地鱼"},
    {"Heidi", "海蒂鱼"},
    {"Red", "红鱼"},
    {"Blue", "蓝鱼"},
    {"Orange", "橙鱼"},
    {"Purple", "紫鱼"},
    {"Shelldon", "谢尔登鱼"},
    {"Piggy", "小猪鱼"},
    {"Duck", "鸭子鱼"},
    {"Wiggle", "摇摆鱼"},
    {"Sea Monkey", "海猴子"},
    {"Penny", "潘妮鱼"},
    {"Prince Frog", "青蛙王子"},
    {"Kraken", "北海巨妖"},
    {"Eel", "鳗鱼"},
    {"ToothPick", "牙签鱼"},
    {"Zombie", "僵尸鱼"},
    {"Dee", "迪伊鱼"},
    {"Dragon", "龙鱼"},
    {"Ice Dragon", "冰龙鱼"},
    {"Puggington", "帕金顿鱼"},
    {"Pride Sheep", "骄傲绵羊鱼"},
    {"Wayno", "韦诺鱼"},
    {"Toes", "脚趾鱼"},
    {"Vampire Fish", "吸血鱼"},
    {"Snoozie", " snoozie鱼"},
    {"Pumpkin Fish", "南瓜鱼"},
    {"Mummifished", "木乃伊鱼"},
    {"Witch Frog", "女巫青蛙"},
    {"Spider", "蜘蛛鱼"},
    {"BatFish", "蝙蝠鱼"},
    {"CandyCod", "糖果鳕鱼"},
    {"Ghost Jelly", "幽灵水母"},
    {"Black Catfish", "黑猫鱼"},
    {"Narwhal", "独角鲸"},
    {"Frankenstein", "科学怪人鱼"},
    {"Orca", "虎鲸"},
    {"Submarine", "潜水艇鱼"},
    {"Helicopter", "直升机鱼"},
    {"Clam", "蛤蜊鱼"},
    {"Pirate", "海盗鱼"},
    {"Icecream", "冰淇淋鱼"},
    {"Void", "虚空鱼"},
    {"ChineseDragon", "中国龙鱼"},
    {"Purple Fish", "紫色鱼"},
    {"Green", "绿色鱼"},
    {"Brutus", "布鲁特斯鱼"},
    {"Cory", "科里鱼"},
    {"Coral", "珊瑚鱼"},
    {"Snipz", "斯尼普兹鱼"},
    {"Sun Fish", "太阳鱼"},
    {"Moon Fish", "月亮鱼"},
    {"Angel Fish", "天使鱼"},
    {"Flying Fish", "飞鱼"},
    {"Prawn", "对虾鱼"},
    {"Lion Fish", "狮子鱼"},
}};

// Compares exactly, including case and spaces: "GoldFish" is a key, "Goldfish" is not. The loop
// binds by reference, so the returned pointer leads into the static table and stays valid; with a
// copy it would dangle.
const std::string_view* Find(std::string_view name) {
    for (const auto& [key, shown] : kNames)
        if (key == name) return &shown;
    return nullptr;
}
} // namespace

// A name without an entry comes back unchanged, so a new character shows its internal name until
// it gets a row. The result is a copy and does not depend on the lifetime of the argument.
std::string CharacterDisplayName(std::string_view name) {
    const std::string_view* shown = Find(name);
    return std::string(shown ? *shown : name);
}

// Tells a real entry from the fallback, which the returned text alone cannot do.
bool HasCharacterDisplayName(std::string_view name) {
    return Find(name) != nullptr;
}

} // namespace game
