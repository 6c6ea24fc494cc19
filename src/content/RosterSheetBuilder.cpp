/*
 * Lays out the roster as a grid of cells, each with up to four models, their level numbers and a
 * caption. Positions are worked out in pixels from the top left corner with y downwards. Models
 * are then placed in world units, by dividing by kPixelsPerUnit and negating y, while labels go on
 * a canvas of the same pixel size. The camera, the canvas and the cells must keep sharing these
 * measures, or the labels drift away from the models.
 */
#include "content/RosterSheetBuilder.h"

#include <algorithm>
#include <array>

#include "content/CharacterBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterNames.h"

namespace content {

namespace {

constexpr int kColumns = 5;
constexpr float kCellW = 640, kCellH = 250;
constexpr float kModelPx = 150; // one model's slot
constexpr float kPixelsPerUnit = 95;
// Art levels counted from 1; the index into levelModels is one less.
constexpr std::array<int, 4> kLevels{1, 4, 7, 9};

// Rounds up to whole rows: 11 characters give (11 + 4) / 5 = 3. An empty roster still counts as
// one row, so the sheet and the camera's view never have zero height.
int Rows(const RosterData& r) {
    return std::max(1, (static_cast<int>(r.characters.size()) + kColumns - 1) / kColumns);
}

// Chinese names of the rarities, as the translation table has them.
const char* RarityText(game::Egg::Rarity r) {
    switch (r) {
    case game::Egg::Rarity::Common:
        return "普通";
    case game::Egg::Rarity::Rare:
        return "稀有";
    case game::Egg::Rarity::Epic:
        return "史诗";
    case game::Egg::Rarity::Spooky:
        return "幽灵";
    default:
        return "";
    }
}

} // namespace

engine::Vec2 RosterSheetSize(const RosterData& roster) {
    return {kColumns * kCellW, static_cast<float>(Rows(roster)) * kCellH};
}

void BuildRosterSheet(engine::Scene& scene, const RosterData& roster) {
    const engine::Vec2 size = RosterSheetSize(roster);
    engine::GameObject* camObj = scene.CreateGameObject("SheetCamera");
    // Centres the view on the sheet, whose top left corner is the world origin. With three rows
    // the sheet is 3200 by 750 pixels, so the camera stands at about (16.8, -3.9).
    camObj->transform().SetPosition(
        {size.x / 2 / kPixelsPerUnit, -size.y / 2 / kPixelsPerUnit, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Half the height in world units, so the view covers the sheet exactly from top to bottom.
    cam->orthographicSize = size.y / 2 / kPixelsPerUnit;
    cam->backgroundColor = {0.05f, 0.16f, 0.26f, 1};
    cam->clearFlags = engine::CameraClearFlags::SolidColor;

    auto resource = BuildRosterResource(roster, std::make_shared<engine::Material>("Sheet"));

    const int ui = engine::Layers::NameToLayer("UI");
    engine::GameObject* canvasObj = scene.CreateGameObject("SheetCanvas");
    canvasObj->layer = ui;
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->referenceResolution = size;
    canvas->matchWidthOrHeight = 0;
    auto label = [&](const std::string& text, engine::Vec2 topLeft, float w, float fontSize,
                     engine::Color colour) {
        engine::GameObject* go = scene.CreateGameObject("Label", canvasObj);
        go->layer = ui;
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the top left, so negating y is all that turns sheet pixels
        // into a canvas position.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({topLeft.x, -topLeft.y});
        rt->SetSizeDelta({w, fontSize * 1.4f});
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = static_cast<int>(fontSize);
        t->color = colour;
        t->alignment = engine::TextAlign::MiddleCenter;
        t->raycastTarget = false;
    };

    for (size_t i = 0; i < roster.characters.size(); ++i) {
        const CharacterRecord& rec = roster.characters[i];
        // The index is used for both lists, so charList must keep the order of roster.characters.
        const game::CharacterLoaderScriptable& def = *resource->charList[i];
        const float cellX = static_cast<float>(static_cast<int>(i) % kColumns) * kCellW;
        const float cellY = static_cast<float>(static_cast<int>(i) / kColumns) * kCellH;
        for (size_t k = 0; k < kLevels.size(); ++k) {
            // A character with five art levels shows 1, 4, 5 and 5: the last one fills the
            // remaining slots. With no art levels the result is 0 and the slot is skipped.
            const int level = std::min(kLevels[k], def.ArtLevelCount());
            if (level < 1 || !def.levelModels[static_cast<size_t>(level - 1)]) continue;
            // The middle of slot k: 95, 245, 395 and 545 pixels from the cell's left edge. The
            // level label is 60 wide and starts 30 to the left, which centres it under the model.
            const float px = cellX + 20 + kModelPx * (static_cast<float>(k) + 0.5f);
            const float py = cellY + 85;
            engine::GameObject* m =
                scene.Instantiate(*def.levelModels[static_cast<size_t>(level - 1)]);
            m->transform().SetPosition({px / kPixelsPerUnit, -py / kPixelsPerUnit, 0});
            label(std::to_string(level), {px - 30, cellY + 140}, 60, 26, {0.66f, 0.84f, 0.93f, 1});
        }
        label(game::CharacterDisplayName(rec.name) + "  " + RarityText(rec.rarity),
              {cellX, cellY + 180}, kCellW, 40, {1, 0.82f, 0.4f, 1});
    }
}

} // namespace content
