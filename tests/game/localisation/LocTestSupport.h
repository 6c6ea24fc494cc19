#pragma once
// Shared fixture of the localisation tests: a fresh scene, an assets folder of our own in a
// temporary directory (so a table can be written per test), a scripted host for the device
// language and opened pages, and helpers to build table rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/LocNotifier.h"

namespace loc_test {

// A row of 13 cells: the English key, the Chinese cell and, optionally, a French cell; the
// other cells hold a marker so a lookup that returns the wrong column shows it.
inline std::string Row(const std::string& en, const std::string& zh, const std::string& fr = "fr") {
    std::string cells[13];
    for (int i = 0; i < 13; ++i)
        cells[i] = "col" + std::to_string(i);
    cells[0] = en;
    cells[1] = fr;
    cells[7] = zh;
    std::string line;
    for (int i = 0; i < 13; ++i) {
        if (i) line += '\t';
        line += cells[i];
    }
    return line;
}

class LocSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::PlayerPrefs::Close();
        root =
            std::filesystem::temp_directory_path() /
            ("finfeast_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Localisation");
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
        host = &engine::Host::Install<engine::ScriptedHost>();
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    void WriteTable(const std::string& content) {
        std::ofstream out(root / "Localisation" / "Loc_Menu.tsv", std::ios::binary);
        out << content;
    }
    void WriteRows(std::initializer_list<std::string> rows) {
        std::string content;
        for (const std::string& r : rows)
            content += r + "\n";
        WriteTable(content);
    }

    // The manager (with the notifier beside it) on a screen object, created in one load.
    void BuildManager() {
        scene.BeginLoad();
        screen = scene.CreateGameObject("Screens");
        loc = screen->AddComponent<game::LocManager>();
        notifier = screen->AddComponent<game::LocNotifier>();
    }
    void EndLoad() { scene.EndLoad(); }
    void Frame() { scene.Step(kDt); }

    // A label object under the screen object with a text element.
    engine::Text* MakeText(const std::string& name, const std::string& text, int size = 40,
                           engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene.CreateGameObject(name, parent ? parent : screen);
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size;
        return t;
    }

    std::filesystem::path root;
    std::string previousRoot;
    engine::ScriptedHost* host = nullptr;
    engine::Scene scene;
    engine::GameObject* screen = nullptr;
    game::LocManager* loc = nullptr;
    game::LocNotifier* notifier = nullptr;
};

} // namespace loc_test
