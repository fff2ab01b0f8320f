// Every starting hero of the default scenario, and every hero its table can bring, grows as a hero
// of the player's own: on the roster's enhancement tab each of the three, as the team's leader and
// as a member behind him, is lit and opens the enhancement; the star-up and fostering tiles open
// for him; the exploration's pick list offers him; he may take a DN hero's place in the team (the
// displaced hero goes to the DN slot).
// The scenario's new player is read from its creation reply, his team turned round so that each
// hero leads once.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/ExplorationArmy.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"
#include "com/pelvan/game/ui/element/ItemAvatarFoster.h"
#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/element/ScreenRequests.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "platform/Json.h"
#include "support/SourcePaths.h"

namespace {

using namespace com::pelvan::game::ui::element;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using engine::events::Event;
using platform::Value;

Value scenarioReply(const std::string& file) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + file);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Json::parse(json)["data"];
}

using herotest::Requests;

struct StartingHeroes : screentest::ScreenFixture {
    std::vector<std::string> requests;
    std::vector<std::string> alerts;
    Value created = scenarioReply("user.init_user.json");
    std::vector<std::string> team;  // the new player's first team as created

    StartingHeroes() {
        Avatar::resetForTests();
        useScenarioConfiguration();
        for (std::size_t i = 0; i < created["team"][std::size_t{0}].length(); ++i)
            team.push_back(created["team"][std::size_t{0}][i].toString());
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
        com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
            [this] { return std::make_unique<Requests>(requests); });
        GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    }
    ~StartingHeroes() override {
        GlobalFunction::s_alertFactory = nullptr;
        HeroCardHooks::resetForTests();
        Avatar::resetForTests();
    }

    // The created player at the fostering level, his team led by `leader` (the others behind him in
    // their order), with one more Ember Knight waiting in DN slot 1.
    void playAs(const std::string& leader) {
        Value order = Value::newArray({leader});
        for (const auto& id : team)
            if (id != leader) order.push(id);
        Value avatars = platform::Json::parse(platform::Json::stringify(created["avatars"]));
        avatars.set("A_1001_3|9", Value::newObject({{"id", "A_1001_3|9"}, {"lv", 12}, {"slv", 2}}));
        const double fosterLv = GlobalData::s_mConfig_simple["culture"]["culture_lv"].toNumber();
        GlobalData::s_userData(Value::newObject({
            {"lv", fosterLv},
            {"team", Value::newArray({order})},
            {"avatars", avatars},
            {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({0, "A_1001_3|9"})}})}})},
        }));
        GlobalData::s_tempAvatarLock = Value::newObject();
        requests.clear();
        alerts.clear();
    }
    // The hero's row of the roster's tab `tab` (its own keys and the tab's).
    static Value tabRow(int tab, const std::string& id) {
        const Value rows = PanelSocialMainAvatar::tabRows(tab, 0);
        for (std::size_t i = 0; i < rows.length(); ++i)
            if (rows[i]["id"].toString() == id) return rows[i];
        return Value::null();
    }
    static bool shows(const std::shared_ptr<engine::display::Image>& mark) { return mark && mark->visible(); }
    static void tap(ItemBase& row) { row.dispatchEventWith(Event::TRIGGERED); }
};

TEST_F(StartingHeroes, EachStartingHeroLeadingOrBehindIsEnhancedStarredUpFosteredAndTakesADnPlace) {
    const Value starting = GlobalData::s_mConfig_simple["initialize_avatar"];
    ASSERT_EQ(starting.length(), 3u);
    ASSERT_EQ(team.size(), 3u);
    for (const auto& leader : team) {
        for (const auto& id : team) {
            SCOPED_TRACE(id + (id == leader ? " leading" : " behind " + leader));
            playAs(leader);
            const Value row = tabRow(1, id);
            ASSERT_TRUE(row.isObject()) << "listed on the enhancement tab";
            auto better = std::make_shared<ItemAvatarBetter>();
            better->setData(row);
            EXPECT_FALSE(shows(better->mUI_mask)) << "lit on the enhancement tab";
            tap(*better);
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back(), "center_better_start");
            EXPECT_EQ(GlobalData::s_tempAvatarBetter["id"].toString(), id);

            const Value starRow = tabRow(2, id);
            ASSERT_TRUE(starRow.isObject()) << "listed on the star-up tab";
            auto star = std::make_shared<ItemAvatarStarUp>();
            star->setData(starRow);
            const bool rises = Avatar(id).getPhaseType() > 0;
            EXPECT_EQ(star->mTouchB, rises) << "open on the star-up tab where he can rise";

            auto foster = std::make_shared<ItemAvatarFoster>();
            foster->setData(tabRow(0, id));
            EXPECT_TRUE(foster->mTouchB) << "open for fostering";
            tap(*foster);
            EXPECT_EQ(requests.back(), "center_avatar_foster");
            EXPECT_TRUE(alerts.empty());

            // He may be sent to the exploration: its pick list offers him.
            const Value picks = com::pelvan::game::ui::panel::explorationPickEntries(GlobalData::s_userData()["avatars"], false);
            bool offered = false;
            for (std::size_t i = 0; i < picks.length(); ++i) offered = offered || picks[i]["id"].toString() == id;
            EXPECT_TRUE(offered) << "on the exploration's pick list";

            // The DN hero comes into his place; he takes the DN slot.
            int place = 0;
            for (std::size_t i = 0; i < GlobalData::s_userData()["team"][std::size_t{0}].length(); ++i)
                if (GlobalData::s_userData()["team"][std::size_t{0}][i].toString() == id) place = static_cast<int>(i);
            EXPECT_TRUE(GlobalFunction::changeTeam(0, place, "A_1001_3|9", false));
            EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn"]["1"][std::size_t{1}].toString(), id);
            EXPECT_TRUE(alerts.empty());
        }
    }
}

// Every hero of the table (whatever the scenario's draws, gifts and shops give) is lit on the
// enhancement tab of a player who holds him behind his leader, but for the fighters (fodder to feed,
// sell and star up with): the new player's starting gift is fodder, none of his team is, and no
// fighter goes by the name of a hero, so that a player tells the two apart.
TEST_F(StartingHeroes, EveryHeroOfTheTableButTheGiftsFighterIsLitOnTheEnhancementTab) {
    const Value& table = GlobalData::s_mConfig_avatar;
    ASSERT_TRUE(table.object());
    std::vector<std::string> fighters;
    for (const auto& [key, definition] : table.object()->members()) {
        const std::string id = key.str() + "|20";
        SCOPED_TRACE(id);
        playAs(team[0]);
        Value user = GlobalData::s_userData();
        Value(user["avatars"]).set(id, Value::newObject({{"id", id}, {"lv", 5}, {"slv", 1}}));
        const Value row = tabRow(1, id);
        ASSERT_TRUE(row.isObject());
        auto better = std::make_shared<ItemAvatarBetter>();
        better->setData(row);
        const bool fighter = GlobalFunction::checkSearchTypeByType(id, 2);
        if (fighter) fighters.push_back(key.str());
        EXPECT_EQ(shows(better->mUI_mask), fighter);
        // Starred up where the table gives him a higher star and its materials.
        auto star = std::make_shared<ItemAvatarStarUp>();
        star->setData(tabRow(2, id));
        EXPECT_EQ(star->mTouchB, !fighter && Avatar(id).getPhaseType() > 0);
    }
    std::vector<std::string> gift;
    for (const auto& [key, hero] : created["avatars"].object()->members()) {
        const std::string id = key.str();
        if (std::find(team.begin(), team.end(), id) == team.end()) gift.push_back(id.substr(0, id.find('|')));
    }
    ASSERT_FALSE(gift.empty());
    const auto isFighter = [&](const std::string& id) {
        return std::find(fighters.begin(), fighters.end(), id) != fighters.end();
    };
    for (const auto& id : gift) EXPECT_TRUE(isFighter(id)) << id << " of the starting gift";
    for (const auto& id : team) EXPECT_FALSE(isFighter(id.substr(0, id.find('|')))) << id << " of the team";
    std::vector<std::string> heroNames;
    for (const auto& [key, definition] : table.object()->members())
        if (!isFighter(key.str())) heroNames.push_back(definition["name"].toString());
    for (const auto& id : fighters) {
        const std::string name = table[id]["name"].toString();
        EXPECT_EQ(std::find(heroNames.begin(), heroNames.end(), name), heroNames.end()) << id << " is called " << name;
    }
}

}  // namespace
