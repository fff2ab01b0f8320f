#pragma once
// Test fixture of the hero's card and battle figure: a recording engine, hero templates of every
// kind the display tells apart (walking and standing, star counts 1 to 7, damage and sign types),
// and small pictures of distinct sizes under the names the card and the figure ask for, so that a
// test can tell each piece by its texture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/utils/Trace.h"

namespace herodisplaytest {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using platform::Value;

// A hero template: sign type, action type, damage type; art name `res` ("" for the id).
inline Value heroEntry(int sign, int action, int damage, const std::string& res = "") {
    Value entry = Value::newObject({
        {"tl", Value::newArray({sign, action, damage, 4, 10, 1, 100, 200, Value::newArray()})},
        {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})},
    });
    if (!res.empty()) entry.set("res", Value(res));
    return entry;
}

class HeroDisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        GlobalData::s_assetManager = assets;
        GameMap::setClock(&clock);
        GlobalData::s_mConfig_avatar = Value::newObject({
            {"A_1001_2", heroEntry(2, 1, 1)},        // walks; sign 2, damage 1
            {"A_1002_2", heroEntry(1, 3, 3)},        // stands; sign 1, damage 3
            {"A_1003_1", heroEntry(3, 1, 2, "A_1001_2")},
            {"A_1003_4", heroEntry(3, 1, 2, "A_1001_2")},
            {"A_1003_5", heroEntry(3, 1, 2, "A_1001_2")},
            {"A_1003_6", heroEntry(3, 1, 2, "A_1001_2")},
            {"A_1003_7", heroEntry(3, 1, 2, "A_1001_2")},
            {"A_1004_2", heroEntry(1, 1, 1, "wide")},  // an icon wider than 100
            {"A_1005_2", heroEntry(1, 1, 1, "hundred")},  // an icon of exactly 100
        });
        // Each picture its own size, so that a piece is known by its texture.
        add("A_1001_2_icon0000", 90, 90);
        add("A_1002_2_icon0000", 92, 92);
        add("A_1002_2", 120, 200);   // the standing hero's full picture
        add("A_1001_2", 110, 180);
        add("wide_icon0000", 101, 96);
        add("hundred_icon0000", 100, 96);
        add("UI_bg_card_2_0005", 104, 98);
        add("UI_bg_card_4_2_ 0000", 96, 95);
        add("UI_bg_card_4_2_ 0001", 97, 95);
        add("UI_bg_card_4_2_ 0002", 98, 95);
        for (int i = 0; i < 8; ++i) add("UI_tag_0_000" + std::to_string(i), 30 + i, 20);
        for (int i = 0; i < 3; ++i) add("UI_tag_1_000" + std::to_string(i), 20 + i, 14 + 2 * i);
        for (int i = 0; i < 5; ++i) add("UI_tag_0_1_000" + std::to_string(i), 24, 18 + i);
        add("UI_btn_over_20_0000", 94, 94);
        add(com::pelvan::game::global::GlobalFunction::TEXTURE_DEFAULT, 13, 13);
        // The figure's pictures.
        add("aFrame10000", 86, 10);
        add("aFrame20000", 86, 11);
        add("aHp10000", 80, 8);
        add("aHp20000", 80, 9);
        add("aLeader0000", 40, 20);
        add("UI_icon_lock_1_0000", 24, 28);
        for (int s = 1; s <= 6; ++s) add("avatarBg" + std::to_string(s) + "0000", 100 + s, 100 + s);
        add("avatarBg10000", 101, 101);
        add("heroFrame10000", 110, 120);
        add("heroFrame130000", 111, 121);
        add("heroFrame20000", 112, 122);
        add("heroFrame230000", 113, 123);
        add("heroHp10000", 90, 6);
        add("heroHp130000", 91, 6);
        add("heroHp20000", 92, 6);
        add("heroHp230000", 93, 6);
        add("avatarLeader0000", 31, 21);
        previousTrace = platform::utils::setTraceHandler([this](std::string_view line) { traced.emplace_back(line); });
    }
    void TearDown() override {
        platform::utils::setTraceHandler(previousTrace);
        reset();
    }
    static void reset() {
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        GameMap::resetForTests();
        AvatarManager::clear();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        Avatar::resetForTests();
        Avatar::guideStepData = nullptr;
        GlobalData::resetForTests();
    }

    void add(const std::string& name, double w, double h) {
        assets->addTexture(name, engine::textures::Texture::fromColor(w, h, 0xFF808080));
    }
    std::shared_ptr<engine::textures::Texture> texture(const std::string& name) const {
        return assets->getTexture(name);
    }
    // The picture's name of an image child (its texture's), or "" for another object.
    std::string pictureOf(const std::shared_ptr<engine::display::DisplayObject>& object) const {
        auto image = std::dynamic_pointer_cast<engine::display::Image>(object);
        if (!image) return "";
        for (const auto& name : assets->getTextureNames())
            if (assets->getTexture(name) == image->texture()) return name;
        return "?";
    }
    // A player's hero of the template, held by a shared pointer as the game holds heroes.
    static std::shared_ptr<Avatar> hero(const std::string& templateId, int team = 1) {
        auto a = std::make_shared<Avatar>(templateId, Value::null(), true);
        a->id = templateId + "|1";
        a->team = team;
        return a;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    com::pelvan::game::module::map::BattleClock clock;
    std::vector<std::string> traced;
    platform::utils::TraceHandler previousTrace;
};

}  // namespace herodisplaytest
