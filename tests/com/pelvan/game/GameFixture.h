/*
 * Runs a Game whose outward calls land in lists a test can read: `calls` takes one text entry per
 * recorded call, `dialogs` takes the pop-ups with their callbacks. SetUp readies the device store
 * and the configuration, then installs the hooks, and only then creates and starts the Game, so
 * whatever the start asks for is recorded too. The lambdas capture the fixture and work on its
 * fields, so they must not outlive it; TearDown drops the Game first and resets the shared state
 * afterwards.
 */
#pragma once
// A root screen on the dispatcher fixture (fake transport, manual clock): recording hooks, a fake
// pop-up content manager, the embedded documents read and the device store in a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/LocalStore.h"
#include "engine/display/Sprite.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace testing_game {

using platform::Value;

// Holds the open content apart from the history: `opened` keeps every content with its modal flag
// even after close() has cleared `content`.
class FakePopUpManager : public com::pelvan::game::GameHooks::PopUpContentManager {
public:
    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
    // Counts each call, also one made while nothing is open.
    void close() override {
        ++closes;
        content.reset();
    }
    // A second call replaces the content without counting a close.
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool isModel) override {
        content = c;
        opened.push_back({c, isModel});
    }
    std::shared_ptr<engine::display::DisplayObject> content;
    std::vector<std::pair<std::shared_ptr<engine::display::DisplayObject>, bool>> opened;
    int closes = 0;
};

// The callbacks are stored and not run, so a test presses a button by calling `onButton` or
// `onSecond` itself. An entry from popAlert has a null `onSecond`, which must not be called.
struct Dialog {
    std::string title;
    std::string text;
    std::string button;
    com::pelvan::game::GameHooks::Action onButton;
    std::string second;   // the second button's caption ("" without one)
    com::pelvan::game::GameHooks::Action onSecond;
};

class GameTest : public testing_net::DispatcherTest {
protected:
    using Game = com::pelvan::game::Game;
    using GameHooks = com::pelvan::game::GameHooks;

    void SetUp() override {
        DispatcherTest::SetUp();
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir.path()));
        com::pelvan::game::manager::ConfigManager::getInstance().init();
        GameHooks& h = GameHooks::get();
        h.popAlert = [this](const std::string& title, const std::string& text, const std::string& button,
                            GameHooks::Action onButton) { dialogs.push_back({title, text, button, std::move(onButton), "", nullptr}); };
        h.popChoice = [this](const std::string& title, const std::string& text, const std::string& button,
                             GameHooks::Action onButton, const std::string& second, GameHooks::Action onSecond) {
            dialogs.push_back({title, text, button, std::move(onButton), second, std::move(onSecond)});
        };
        // Hands out the same manager each time, so a test can inspect `manager` whichever call
        // opened the content.
        h.makePopUpContentManager = [this] { return manager; };
        // The indicator as the player sees it: shown once, hidden when shown.
        h.setLoading = [this] {
            if (busyShown) return;
            busyShown = true;
            // The entry carries the manual clock in whole milliseconds, for example
            // "setLoading@300", so a test can check when the indicator appeared.
            calls.push_back("setLoading@" + std::to_string(int(clock->nowMs())));
        };
        h.delLoading = [this] {
            if (!busyShown) return;
            busyShown = false;
            calls.push_back("delLoading");
        };
        h.closePopAll = [this] { calls.push_back("closePopAll"); };
        h.quitGame = [this] { calls.push_back("quitGame"); };
        h.sendLoginService = [this] { calls.push_back("sendLoginService"); };
        // Reads the field at the time of the call, so a test may change it after SetUp.
        h.checkIsLogout = [this] { return channelSessionHolds; };
        // Continues at once, inside the call, so entries made by `next` follow "extPF_login" in
        // the list.
        h.extPF_login = [this](GameHooks::Action next) {
            calls.push_back("extPF_login");
            next();
        };
        h.skipGuide = [this](bool done) { calls.push_back(std::string("skipGuide(") + (done ? "true" : "false") + ")"); };
        h.setAuto = [this](bool on) { calls.push_back(std::string("setAuto(") + (on ? "true" : "false") + ")"); };
        h.initUILayout = [this] { calls.push_back("initUILayout"); };
        game = std::make_shared<Game>();
        game->initFirstData();
        game->start();
    }

    void TearDown() override {
        game.reset();
        com::pelvan::sound::SoundManager::resetForTests();
        com::pelvan::utils::LocalStore::setWriteHookForTests(nullptr);
        GameHooks::resetForTests();
        com::pelvan::game::manager::ConfigManager::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        com::pelvan::game::global::ShownRefresh::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
        DispatcherTest::TearDown();
    }

    // Moves the clock in steps of 100 ms, running the due timers after each.
    void stepMs(double ms) {
        // The last step is cut to the remainder: 250 ms runs as 100, 100 and 50. Zero moves
        // nothing.
        for (double done = 0; done < ms; done += 100) advanceMs(std::min(100.0, ms - done));
    }

    // Index of the newest request in the transport's list, not in `calls`. Needs at least one
    // request, since the unsigned subtraction wraps round on an empty list.
    std::size_t lastCall() const { return transport->calls.size() - 1; }

    testing_store::TestStoreDir storeDir;
    std::shared_ptr<FakePopUpManager> manager = std::make_shared<FakePopUpManager>();
    std::vector<Dialog> dialogs;
    std::vector<std::string> calls;
    bool channelSessionHolds = false;
    bool busyShown = false;
    std::shared_ptr<Game> game;
};

}  // namespace testing_game
