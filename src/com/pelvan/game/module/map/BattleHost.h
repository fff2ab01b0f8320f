#pragma once
// What the battle asks of the game around it: the server commands, the dialogs, banners and pop-up
// closing of the root screen, the status bar, the music and the player's stage progress.
//
// The root screen installs the game's host (GameBattleHost); until then this base answers: it sends
// nothing (the command is logged and its reply never comes), shows nothing, and answers 0 ("not
// won") for the stage progress, plays no story (every pre-story counts as shown) and writes a
// dialog's text to the trace. Tests install recording hosts.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::map {

class BattleHost {
public:
    using Reply = std::function<void(const platform::Value&)>;
    using Action = std::function<void()>;

    virtual ~BattleHost();

    // Sends the server command with the params; `reply` gets the whole reply envelope when the
    // server answers with return code 0 (errors take the protocol client's common path).
    virtual void send(const std::string& _command, const platform::Value& _params, Reply _reply);
    // The modal confirmation dialog: the default title, the text, the hero picture `_aid`, an OK
    // button running `_onOk` and a second button that only closes it.
    virtual void confirm(const std::string& _text, const std::string& _aid, Action _onOk);
    // A banner of the words on the top overlay for `_time` seconds at the share of the screen height.
    virtual void popWords(const std::string& _text, double _time = 2, double _heightShare = 0.5, double _delay = 0);
    // Closes a panel of the pop-up layer (-1: the one open).
    virtual void closePopForPanel(std::int32_t _index = -1);
    // The tutorial moves on a step (a hero was placed on the formation).
    virtual void nextGuideStep();
    // The stage's pass state for the player: 1 won before, 2 while a tutorial runs, else 0 or -1.
    virtual std::int32_t checkPassCombat(const std::string& _id, std::int32_t _diff);
    // The name of combat music track 0 to 3 ("" when the game has none).
    virtual std::string combatMusic(std::int32_t _track);
    // Stops the music playing and forgets it, then plays the track ("" leaves it silent).
    virtual void playMusic(const std::string& _name);
    // Stops the battle music, forgets its track and plays the main music at volume 0.8.
    virtual void playMainMusic();
    // The music fades out (the fight is over).
    virtual void fadeMusic();
    // A dialog with the text and no buttons of its own (the fight goes on under it).
    virtual void alert(const std::string& _text);
    // The root screen takes touches (false while the versus doors close).
    virtual void setTouchable(bool _touchable);
    // The top overlay's pop animations are cleared.
    virtual void clearOverlay();
    // The tutorial controller shows the story pages; when the last one is done it calls the current
    // battle's endFight(false, true).
    virtual void playStory(const platform::Value& _story);
    // Whether the stage's pre-story was shown before, and marking it shown.
    virtual bool hasDonePreStory(const std::string& _id);
    virtual void doPreStory(const std::string& _id);
    // A running tutorial ends at once.
    virtual void skipGuide();
    // The root screen shows the battle scene alone (a logged combat replays in it).
    virtual void showBattleScene();
    // The tutorial's black fade after a battle without a fight reply: a black screen fades in and
    // out, and the tutorial moves on (nextGuideStep) while it is black. Here: only the step.
    virtual void addBlack();
};

}  // namespace com::pelvan::game::module::map
