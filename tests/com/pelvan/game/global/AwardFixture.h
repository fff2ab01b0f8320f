/*
 * Runs award code against fakes and turns what it asks for into lines of one shared log, in the
 * order the requests arrive. AwardTest's SetUp fills the global tables, installs the hooks and the
 * router factory, and only then builds the game with its layers. A call from the code under test
 * goes through those globals to a fake, which appends a line that the case can compare as text.
 * TearDown undoes it all, because the hooks and the fakes point back into the fixture.
 */
#pragma once
// Reward views, pop-ups and status-bar refreshes under test: a root with a status bar that logs
// what it is asked to show (with the record's figure at that moment), a centre layer whose router
// logs screen requests, award hooks that log dialogs, pop-ups and hand-overs, small pictures for
// the award types, readable texts, hero fakes and a tiny equipment table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

namespace testing_awards {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::AwardView;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;
using Log = std::vector<std::string>;

// A status bar that logs each request with the record's figure it would show.
class FakeStatusBar : public engine::display::Sprite, public com::pelvan::game::ui::panel::IPanelTopMain {
public:
    // Keeps a reference to the fixture's log, not a copy, so the bar must not be used once the
    // fixture is gone.
    explicit FakeStatusBar(Log& log) : mLog(log) {}
    // The line tells whether the record was changed before or after the bar was told. With 5 coins
    // and an award of 3, "coin 3 @8" means the record came first, "coin 3 @5" that the bar did.
    void updateCoin(double c) override { add("coin", c, "coin"); }
    void updateGold(double c) override { add("gold", c, "gold"); }
    void updateScore(int c) override { add("score", c, "score"); }
    void updateEn(const Value& d) override {
        mLog.push_back("energy " + d.toString() + " @" + user()["energy"].toString());
    }
    void updateFragmentEn(const Value& d) override { mLog.push_back("fragment_energy " + d.toString()); }
    // Logs the level and exp it is handed, not those of the record, so there is no "@" part.
    void updateExp(int lv, double exp) override {
        mLog.push_back("exp " + std::to_string(lv) + " " + platform::NumberToString(exp));
    }
    // The call carries no figures, so both parts come from the record.
    void updateVip() override {
        mLog.push_back("vip @" + user()["vip_lv"].toString() + "/" + user()["vip_exp"].toString());
    }

private:
    // Fetched anew for each request, so a record object replaced during a case is the one that
    // gets logged.
    static const Value& user() { return GlobalData::s_userData(); }
    void add(const char* what, double delta, const char* key) {
        mLog.push_back(std::string(what) + " " + platform::NumberToString(delta) + " @" + user()[key].toString());
    }
    Log& mLog;
};

class ScreenLog : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    explicit ScreenLog(Log& log) : mLog(log) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool isF, bool noSave,
                   const Value& data, bool closeAll) override {
        // The three flags follow the id as digits without spaces, in the order isF, noSave,
        // closeAll. Screen "shop" with isF and closeAll set and data {a: 1} gives "screen shop 101
        // a=1".
        mLog.push_back("screen " + id + " " + platform::NumberToString(isF) + platform::NumberToString(noSave) +
                       platform::NumberToString(closeAll) + " " + describe(data));
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

    // {a: 1, b: "x"} as "a=1,b=x".
    static std::string describe(const Value& data) {
        // Also ends the recursion: anything that is not an object is written as its plain text.
        if (!data.isObject()) return data.toString();
        std::string out;
        // Nested objects get braces, so {a: {b: 2}} becomes "a={b=2}". The outermost level has
        // none, and an empty object gives an empty text.
        for (const auto& [k, v] : data.object()->members())
            out += (out.empty() ? "" : ",") + k + "=" + (v.isObject() ? "{" + describe(v) + "}" : v.toString());
        return out;
    }

private:
    Log& mLog;
};

class AwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global and the fixture share one asset manager, so the pictures added below, or
        // later by a case, are found by the code under test.
        GlobalData::s_assetManager = assets;
        // Some pictures differ slightly in size on purpose of telling them apart: type 0013 is 70
        // wide and 0015 is 72, the sword is 64 square and the axe 66. Of these, only the default
        // picture is 10 x 10.
        for (const auto& [name, w, h] : std::vector<std::tuple<std::string, double, double>>{
                 {GlobalFunction::TEXTURE_DEFAULT, 10, 10},
                 {"UI_award_ui_type_0000", 80, 60}, {"UI_award_ui_type_0001", 80, 60},
                 {"UI_award_ui_type_0003", 80, 60}, {"UI_award_ui_type_0006", 80, 60},
                 {"UI_award_ui_type_0007", 80, 60}, {"UI_award_ui_type_0009", 80, 60},
                 {"UI_award_ui_type_0013", 70, 50}, {"UI_award_ui_type_0015", 72, 50},
                 {"UI_icon_fragment_0000", 20, 30}, {"EQ_sword0000", 64, 64}, {"EQ_axe0000", 66, 66}})
            assets->addTexture(name, engine::textures::Texture::fromColor(w, h, 0xFF808080));
        for (const auto& [id, words] : std::vector<std::pair<std::string, std::string>>{
                 {"20149", "Coins"}, {"20162", "Gold"}, {"20163", "Score"}, {"20164", "Energy"},
                 {"20193", "x"}, {"20203", "VIP @0"}, {"20205", "@0*@1"}, {"20317", "(@0)"},
                 {"20323", "VIP title"}, {"20324", "coins spent"}, {"20429", "Fragment"}, {"31006", "and more"},
                 {"90186", "Box"}, {"90187", "Key"}, {"90197", "Red$Blue$Green$Gold"}, {"90586", " soul"},
                 {"90062", "You got @0"}, {"show_coin", "About coins"}, {"show_exp", "About exp"},
                 // Texts these cases leave empty (an id without a text would show the id).
                 {"90562", ""}, {"show_vip", ""}})
            GlobalLanguageStr::setText(id, words);
        // The fake stays reachable through the member, so a case can add heroes or change these.
        // The star figures agree with the last part of each id.
        heroes = testing_rules::FakeCalculators::install();
        heroes->heroes["A_1001_5"] = {.star = 5, .name = "Ash"};
        heroes->heroes["A_1002_3"] = {.star = 3, .name = "Bo"};
        heroes->heroes["A_1003_4"] = {.star = 4, .name = "Cy"};
        heroes->heroes["A_1004_2"] = {.star = 2, .name = "Di"};
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1001_3", Value::newObject({{"id", "E_1001_3"}, {"name", "Sword"}, {"res", "EQ_sword"}, {"pl", Value::newArray({0})}})},
             {"E_2002_5", Value::newObject({{"id", "E_2002_5"}, {"name", "Axe"}, {"res", "EQ_axe"}, {"pl", Value::newArray({0})}})}});
        // Cleared after the table is replaced, so that no equipment read from an earlier table
        // answers for these ids.
        com::pelvan::game::command::equip::EquipManager::clear();
        // The three figures differ, so the number after "@" in a log line also shows which field
        // was read. There is no energy or VIP figure and no hero owned; a case that needs them
        // adds them.
        GlobalData::s_mUserData = Value::newObject({{"coin", 5}, {"gold", 7}, {"score", 9},
                                                    {"avatars", Value::newObject()}});
        AwardHooks& h = AwardHooks::get();
        // Gives a new 100 x 120 picture on each call whatever the hero id, and logs nothing.
        h.heroCard = [](const std::string&) {
            return std::make_shared<engine::display::Image>(engine::textures::Texture::fromColor(100, 120, 0xFF404040));
        };
        h.popTip = [this](const std::string& text) { log.push_back("tip " + text); };
        h.heroDetail = [this](const Value& data) { log.push_back("hero " + ScreenLog::describe(data)); };
        // The parts are always type, message, item, append flag and icon, split by " | ". A false
        // flag is written as "-", so the number of parts stays the same.
        h.popAward = [this](const std::string& type, const std::string& msg, const Value& item, bool append,
                            const Value& icon) {
            log.push_back("award " + type + " | " + msg + " | " + ScreenLog::describe(item) + " | " +
                          (append ? "append" : "-") + " | " + icon.toString());
        };
        h.ratingPrompt = [this] { log.push_back("rating"); };
        // Installed before the centre layer is made below, so the layer cannot end up with another
        // router.
        com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
            [this] { return std::make_unique<ScreenLog>(log); });
        game = std::make_shared<com::pelvan::game::Game>();
        game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();
        game->mLayoutUITop->mPanelTopMain = std::make_shared<FakeStatusBar>(log);
        game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
        // Published last, when both layers and the status bar are in place, so code that reaches
        // the game through the global finds it complete.
        GlobalData::s_mGameClassObject = game;
    }
    void TearDown() override {
        // Both handles on the game are dropped first, while the log and the tables that its layers
        // may still use exist.
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
        // The hooks captured this fixture, so they must not outlive it; the same holds for the
        // router factory reset just above.
        AwardHooks::resetForTests();
        testing_rules::RuleCalculators::resetForTests();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        com::pelvan::game::command::equip::EquipManager::clear();
        GlobalData::resetForTests();
    }

    // Declared first, so it exists before the asset manager and its textures are made and is
    // destroyed after them.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<testing_rules::FakeCalculators> heroes;
    std::shared_ptr<com::pelvan::game::Game> game;
    // Declared last and therefore destroyed first, although the status bar and the screen log
    // refer to it. That is why TearDown lets the game go instead of leaving it to the destructor.
    Log log;
};

}  // namespace testing_awards
