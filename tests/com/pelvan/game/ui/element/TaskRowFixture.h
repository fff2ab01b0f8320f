/*
 * The world swaps process-wide statics for fakes in its constructor and undoes its hooks in its
 * destructor. A test sets up answers on check, builds a row with row() and lets it act. It then
 * reads what happened from log, dialogs, sounds, check->asked and statusBar(). Several installed
 * hooks capture the world's address, so the world has to outlive whatever can still call them.
 */
#pragma once
// The world of the task and gift rows under test, made after the test's own reset of GlobalData:
// the rows' pictures as plain colour textures, readable texts, hero fakes, a task check that
// answers per task and logs what it was asked, a root whose status bar logs each refresh and whose
// router logs each screen asked for, dialogs recorded through the alert factory, award pop-ups,
// banners and the rating prompt logged, and the sounds played.

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/element/ItemTaskAward.h"
#include "com/pelvan/game/ui/element/TaskRowHooks.h"
#include "com/pelvan/game/ui/screen/ITaskCheck.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/media/RecordingSound.h"

namespace testing_taskrow {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemTaskAward;
using com::pelvan::game::ui::element::TaskRowHooks;
using com::pelvan::game::ui::screen::PanelCenterTaskAward;
using platform::Value;
using Log = std::vector<std::string>;

// Answers {curr, need, ok} per task id (an empty object for others) and logs the ids asked.
class FakeTaskCheck : public com::pelvan::game::ui::screen::ITaskCheck {
public:
    // The id is logged before the lookup, so an id without an answer still shows up in asked. The
    // other two arguments are ignored and never logged.
    Value checkTask(const std::string& type, const Value&, const Value&) override {
        asked.push_back(type);
        const Value& answer = answers[type];
        // An id that was never set yields a new empty object, so the caller always gets an object
        // to read fields from.
        return answer.isObject() ? answer : Value::newObject();
    }
    // After set("7", 2, 5, false), checkTask("7") answers curr 2, need 5 and ok false. The fake
    // doesn't derive ok from the two numbers, so a test can also pair 5 of 5 with false.
    void set(const std::string& type, double curr, double need, bool ok) {
        answers.set(type, Value::newObject({{"curr", curr}, {"need", need}, {"ok", ok}}));
    }
    Value answers = Value::newObject();
    Log asked;
};

// One alert as the factory received it. The group is empty when the alert came without buttons.
struct Dialog {
    std::string title;
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;

    // Drops everything from a "<" up to the next ">", so "Pay <b>5</b>" reads "Pay 5". A "<" that
    // is never closed stays in the text.
    std::string plain() const { return std::regex_replace(info, std::regex("<[^>]*>"), ""); }
    // Only the exact word "ok" picks the ok handler; any other word picks no. On a dialog without
    // a button group, value() throws std::bad_optional_access.
    void press(const std::string& button) const {
        const auto& g = group.value();
        // The handler is copied before it runs. It may open another alert, which grows the world's
        // dialogs vector and can move this Dialog, and a reference into the group would then
        // dangle in the middle of the call.
        const auto fn = button == "ok" ? g.ok : g.no;
        fn({});
    }
};

// Keep one world alive at a time: a second one would replace the first one's hooks, and whichever
// is destroyed first would reset them for both.
class TaskRowWorld {
public:
    static constexpr double kStageWidth = 640;

    TaskRowWorld() {
        GlobalData::s_mStageWidth = kStageWidth;
        // The pointer is shared, so pictures a test adds to assets later are visible through
        // GlobalData too.
        GlobalData::s_assetManager = assets;
        using engine::textures::Texture;
        // Each entry is name, width, height and an opaque ARGB colour. The colours all differ, so
        // the pictures can be told apart when drawn.
        for (const auto& [name, w, h, color] : std::vector<std::tuple<std::string, double, double, std::uint32_t>>{
                 {GlobalFunction::TEXTURE_DEFAULT, 10, 10, 0xFF808080},
                 {ItemTaskAward::UI_BG, 300, 130, 0xFFE8D8B0},
                 {ItemTaskAward::UI_BTN, 110, 55, 0xFF3A9A3A},
                 {ItemTaskAward::UI_CARD, 100, 100, 0xFF6A5A4A},
                 {ItemTaskAward::UI_HOT, 40, 24, 0xFFE02020},
                 {"UI_award_ui_type_0000", 80, 60, 0xFFE0C040},
                 {"UI_award_ui_type_0001", 80, 60, 0xFFC0A060},
                 {"UI_award_ui_type_0002", 80, 60, 0xFF60A0C0},
                 {"UI_award_ui_type_0003", 80, 60, 0xFF40C040},
                 {"UI_award_ui_type_0013", 70, 50, 0xFF8040C0},
                 {"UI_avatar_random_0000", 90, 90, 0xFF4060A0},
                 {"UI_equip_random_0000", 90, 90, 0xFF406040}})
            assets->addTexture(name, Texture::fromColor(w, h, color));
        // "@0" and "@1" mark where the arguments go: "@0/@1" with 3 and 10 reads "3/10". Expected
        // strings in tests depend on this wording, so changing a text here changes them as well.
        for (const auto& [id, words] : std::vector<std::pair<std::string, std::string>>{
                 {"20173", "Claim"}, {"20136", "@0/@1"}, {"20130", "Left @0"}, {"20205", "@0* @1"},
                 {"20149", "Coins"}, {"20162", "Gold"}, {"20163", "Score"}, {"20164", "Energy"},
                 {"90124", "Needs level @0"}, {"90003", "Energy is full"}, {"90183", "Energy left, take it?"},
                 {"90672", "Hero souls sent"}, {"90673", "Item souls sent"}, {"90219", "Recharge @0"},
                 {"90223", "Wager coins @0 times"}, {"90229", "Wager score @0 times"}, {"90222", "Make @0 friends"},
                 {"90230", "Wash items @0 times"}, {"90232", "Fight @0 arena battles"},
                 {"90233", "Win @0 arena battles"}, {"90234", "Reach arena rank @0"},
                 {"90235", "Pass @0"}, {"90236", "Pass @0 on hard"}, {"90237", "Pass event @0"},
                 {"20216", "Not done yet"}, {"20377", "Nothing this time"}, {"90015", "Hero bag full"},
                 {"90226", "Item bag full"}, {"10040", "Score is capped"}, {"90062", "You got @0"},
                 {"20193", ""}})  // the count under a reward picture without its " x"
            GlobalLanguageStr::setText(id, words);
        // The last number of each key equals the hero's star, as in "A_1001_5" with star 5.
        heroes = testing_rules::FakeCalculators::install();
        heroes->heroes["A_1001_5"] = {.star = 5, .name = "Ash"};
        heroes->heroes["A_1002_3"] = {.star = 3, .name = "Bo"};
        heroes->heroes["A_1003_4"] = {.star = 4, .name = "Cy"};
        heroes->heroes["A_1004_2"] = {.star = 2, .name = "Di"};
        heroes->heroes["A_1301_3"] = {.star = 3, .name = "Tide"};   // the default scenario's gift hero
        // The panel shares this object, so answers set on check after the world is built still
        // count.
        PanelCenterTaskAward::setTaskCheck(check);

        AwardHooks& h = AwardHooks::get();
        // The hero id is ignored: each call makes a card of the same size and colour, and no hero
        // art is needed.
        h.heroCard = [](const std::string&) {
            return std::make_shared<engine::display::Image>(engine::textures::Texture::fromColor(100, 120, 0xFF404040));
        };
        // The line reads "award type | msg | item", and " | no append" follows only when append is
        // false. The last argument is not logged.
        h.popAward = [this](const std::string& type, const std::string& msg, const Value& item, bool append,
                            const Value&) {
            log.push_back("award " + type + " | " + msg + " | " + testing_awards::ScreenLog::describe(item) +
                          (append ? "" : " | no append"));
        };
        // The three numbers in the line are time, ratio and delay, in that order. Banners share
        // one log with the award and rating lines, so a test can also check their order.
        com::pelvan::game::ui::stage::OverlayHooks::get().popWords =
            [this](const std::string& text, double time, double ratio, double delay) {
                log.push_back("banner " + text + " " + platform::NumberToString(time) + " " +
                              platform::NumberToString(ratio) + " " + platform::NumberToString(delay));
                return com::pelvan::game::ui::stage::OverlayHooks::Picture();
            };
        TaskRowHooks::get().ratingPrompt = [this](bool afterLevelUp) {
            log.push_back(std::string("rating ") + (afterLevelUp ? "after level-up" : "asked"));
        };
        // Nothing is pressed here: the handlers wait in the recorded Dialog until the test calls
        // press(). The caller gets a bare sprite instead of a null pointer.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            dialogs.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        GlobalFunction::s_guidePromptHooks.guideWait = [this] { log.push_back("guide waits"); };

        // Registered before the LayoutUICenter below is made, so that a router it asks for comes
        // from this factory.
        com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
            [this] { return std::make_unique<testing_awards::ScreenLog>(log); });
        root.install();
        root.game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();

        using com::pelvan::sound::SoundManager;
        SoundManager::getOnlyExample();   // made first: making it empties soundLib
        // The fakes write to one shared list, which stays alive through their pointers even if a
        // sound outlives the world.
        for (const char* name : {"btn1", "btn2", "sound03"})
            SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, sounds);
    }
    // The game goes first, while the hooks and the members they write to still exist. Members die
    // in reverse order, so log is gone before root; a game left inside root could then reach a
    // dead log. A hook added to the constructor needs its reset here, or it keeps a dangling
    // pointer to this world.
    ~TaskRowWorld() {
        GlobalData::s_mGameClassObject.reset();
        root.game.reset();
        com::pelvan::sound::SoundManager::resetForTests();
        com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        GlobalFunction::s_guidePromptHooks = {};
        TaskRowHooks::resetForTests();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        AwardHooks::resetForTests();
        PanelCenterTaskAward::resetForTests();
        com::pelvan::game::ui::panel::PanelCenterShopVIP::resetForTests();
        com::pelvan::game::ui::panel::PanelCenterSocial::resetForTests();
        com::pelvan::game::ui::screen::PanelCenterPVP::resetForTests();
        testing_rules::RuleCalculators::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
    }

    // A row built for the record, outside any list.
    static std::shared_ptr<ItemTaskAward> row(const Value& record) {
        // It is static but relies on the statics a living world has installed. The row has no
        // parent; a test that needs it on a stage adds it there.
        auto made = std::make_shared<ItemTaskAward>();
        made->setData(record);
        return made;
    }
    // Needs at least one recorded dialog, since back() on an empty vector is undefined. The
    // reference may dangle once another alert is recorded.
    const Dialog& lastDialog() const { return dialogs.back(); }
    // The recorder's own list is returned, not a copy, so a test can clear it between two steps.
    Log& statusBar() { return root.calls(); }

    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<testing_rules::FakeCalculators> heroes;
    std::shared_ptr<FakeTaskCheck> check = std::make_shared<FakeTaskCheck>();
    testing_buy::StatusBarRecorder root;
    std::vector<Dialog> dialogs;
    Log log;
    std::shared_ptr<Log> sounds = std::make_shared<Log>();
};

}  // namespace testing_taskrow
