#pragma once
// On the warning icon element placed by the designers: hands itself to the icon manager on
// its first frame as the template of all warning icons.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class WarningIconNotifier : public engine::Component {
public:
    // The recipe this element was built from, so the manager can make copies of it (set by
    // the content code on the element it places).
    engine::TemplatePtr myTemplate;

    void Start() override;
};

} // namespace game
