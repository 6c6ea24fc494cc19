#pragma once
// Shows the name of the language the settings' arrows have chosen, looked up in the table by
// its English name ("Simplified Chinese", "French", ...), and follows every change.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localisation/LocManager.h"

namespace engine {
class Text;
}

namespace game {

class LanguageNameLabel : public engine::Component {
public:
    // ---- designer fields ----
    engine::Ref<engine::Text> label;

    // The table key of a language's name.
    static std::string_view NameKey(LocManager::Languages language);

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    int m_shown = -1; // the language on show, -1 before the first
};

} // namespace game
