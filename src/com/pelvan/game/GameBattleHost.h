#pragma once
// The game's side of the battle: server commands through their senders, dialogs through the root
// screen, the music through the sound manager. Installed by the root screen at start-up
// (GameMap::setHost).
//
// Parts of the game the battle also asks for that do not exist yet are logged in debug builds and
// otherwise do nothing: the top overlay's banners and the tutorial controller (the
// pop-up layer's panels close through the root screen); the stage's pass state is 2 while a tutorial runs, else 0 (not known won).

#include <cstdint>
#include <functional>
#include <string>

#include "com/pelvan/game/module/map/BattleHost.h"

namespace com::pelvan::game {

class GameBattleHost : public module::map::BattleHost {
public:
    // The one host of the process.
    static GameBattleHost& instance();

    // What the battle reaches of the tutorial controller; an empty slot keeps the base's answer
    // (a log line for the step, no story, the step without a fade). Whether a stage's story was
    // told is the tutorial tools' device record; without the story player every story counts as told.
    struct GuideHooks {
        std::function<void()> nextGuideStep;
        std::function<void(const platform::Value&)> playStory;
        std::function<void()> skipGuide;
        std::function<void()> addBlack;
        // Empties the top overlay's effect layer as a battle gets ready.
        std::function<void()> clearOverlay;
    };
    static GuideHooks& guideHooks();

    // A command the senders do not know is logged and not sent.
    void send(const std::string& _command, const platform::Value& _params, Reply _reply) override;
    // The common alert (GlobalFunction::popAlert) with the default title, the text broken into
    // lines in the game's palette, the hero picture `_aid`, an OK button that runs `_onOk` and a
    // second button that only closes it. Without a root screen nothing is shown.
    void confirm(const std::string& _text, const std::string& _aid, Action _onOk) override;
    void popWords(const std::string& _text, double _time, double _heightShare, double _delay) override;
    void closePopForPanel(std::int32_t _index) override;
    void nextGuideStep() override;
    void playStory(const platform::Value& _story) override;
    bool hasDonePreStory(const std::string& _id) override;
    void doPreStory(const std::string& _id) override;
    void skipGuide() override;
    void addBlack() override;
    void clearOverlay() override;
    std::int32_t checkPassCombat(const std::string& _id, std::int32_t _diff) override;
    std::string combatMusic(std::int32_t _track) override;
    void playMusic(const std::string& _name) override;
    void playMainMusic() override;
    void fadeMusic() override;
    // The root screen's dialog with the default title and its OK button.
    void alert(const std::string& _text) override;
    // While the versus doors close the battle holds one token of the game-wide touch lock
    // (shape::TouchLock); true gives it back, and so does the scene's clear.
    void setTouchable(bool _touchable) override;
    // The root screen keeps its background and shows the battle scene's stage over it alone (the
    // other layers are taken off, not disposed: "stage_ui" puts them back).
    void showBattleScene() override;
};

}  // namespace com::pelvan::game
