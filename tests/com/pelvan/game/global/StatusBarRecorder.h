/*
 * Lets a test watch what the game tells its top bar and which dialogs it opens, without a real
 * screen. Code that goes from the game object in GlobalData through its top layout to the panel
 * ends in Bar, which appends to one list in call order. Requests for a pop-up manager go through
 * GameHooks and get the shared Dialogs object. The destructor takes the wiring down again, so the
 * recorder must outlive the code being tested.
 */
#pragma once
// A root screen for the purchase and VIP tests whose status bar records each refresh as a short
// line, and whose pop-up manager counts the dialogs opened. `install()` after the fixture's own
// set-up (which empties GlobalData).

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace testing_buy {

class StatusBarRecorder {
public:
    using GlobalData = com::pelvan::game::global::GlobalData;
    using GameHooks = com::pelvan::game::GameHooks;
    using Value = platform::Value;

    class Bar : public engine::display::Sprite, public com::pelvan::game::ui::panel::IPanelTopMain {
    public:
        // NumberToString keeps the line short: 120 gives "coin 120", where std::to_string on a
        // double would give "coin 120.000000".
        void updateCoin(double _coin) override { calls.push_back("coin " + platform::NumberToString(_coin)); }
        void updateGold(double _gold) override { calls.push_back("gold " + platform::NumberToString(_gold)); }
        void updateScore(int _score) override { calls.push_back("score " + std::to_string(_score)); }
        void updateEn(const Value& _date) override {
            // Anything that is not a date is recorded as "en null", so a test can tell a cleared
            // time from a set one.
            calls.push_back(_date.isDate() ? "en " + platform::NumberToString(_date.dateMs()) : "en null");
        }
        void updateFragmentEn(const Value& _date) override {
            calls.push_back(_date.isDate() ? "fragment " + platform::NumberToString(_date.dateMs()) : "fragment null");
        }
        void updateExp(int _lvs, double _exps) override {
            calls.push_back("exp " + std::to_string(_lvs) + " " + platform::NumberToString(_exps));
        }
        void updateVip() override { calls.push_back("vip"); }

        std::vector<std::string> calls;
    };

    class Dialogs : public GameHooks::PopUpContentManager {
    public:
        std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
        void close() override { content.reset(); }
        void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool) override {
            content = c;
            // Counts openings only. Closing does not lower it, so open, close, open leaves 2.
            ++opened;
        }
        std::shared_ptr<engine::display::DisplayObject> content;
        int opened = 0;
    };

    void install() {
        // The hook holds its own reference and hands out the same manager each time, so the count
        // covers all requests.
        GameHooks::get().makePopUpContentManager = [d = dialogs] { return d; };
        GameHooks::get().setAuto = [](bool) {};
        game = std::make_shared<com::pelvan::game::Game>();
        game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();
        game->mLayoutUITop->mPanelTopMain = bar;
        GlobalData::s_mGameClassObject = game;
    }
    ~StatusBarRecorder() {
        // Clears the slot only if it still holds this recorder's game; one that a test put there
        // later is left alone.
        if (GlobalData::s_mGameClassObject == game) GlobalData::s_mGameClassObject.reset();
        GameHooks::resetForTests();
    }

    // The live list, not a copy: a test may clear it between steps to look at the next refreshes
    // alone.
    std::vector<std::string>& calls() { return bar->calls; }

    std::shared_ptr<Bar> bar = std::make_shared<Bar>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<com::pelvan::game::Game> game;
};

}  // namespace testing_buy
