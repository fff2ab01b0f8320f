#pragma once
// The pop-ups of the help hub's entries: the settings (music and sound switches), the gift code
// and the name change. The gift-code and name-change pop-ups fill the player search's box,
// caption, input frame, native input and button with parts of their own and keep its teardown
// (the native input leaves the native stage with the pop-up).
//
// The native input lies over the input frame, in device pixels, and is hidden while a dialog is
// open. Replies are guarded: the player record is patched even when the pop-up is gone; the
// pop-up's own display changes only while it is shown.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/PanelSocialSearch.h"
#include "com/pelvan/game/ui/screen/PanelCenterHelp.h"

namespace com::pelvan::game::ui::panel {

// "center_help_setting": a frame with the music row (id 0) and the sound row (id 1); Escape closes
// it as its close button does.
class PanelHelpSetting : public screen::PanelCenterHelp {
public:
    static constexpr const char* CLASS_NAME = "PanelHelpSetting";

    PanelHelpSetting();
    ~PanelHelpSetting() override;

    void initializeHandler(engine::events::Event* _event) override;
    void addList() override;
    // The two rows {id, title}.
    static platform::Value rows();

private:
    // Escape on the native stage closes the pop-up while it is on top.
    void closeOnEscape();
    bool onTop() const;
};

// The part the two input pop-ups share: the input over the frame and its visibility.
class PanelHelpInput : public PanelSocialSearch {
public:
    PanelHelpInput();
    ~PanelHelpInput() override;

    // Whether the pop-up wants its input shown (a dialog open hides it all the same).
    bool mInputShown = true;

    // Nothing to refresh: the router's update does not rebuild the input.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    std::string typed() const;
    void setTyped(const std::string& text);
    void showInput(bool shown);

protected:
    // A native input of one line over the input frame; `x` and `width` in device pixels, `top` in
    // stage units (the frame's top on the stage).
    void makeInput(double x, double width, double top, const std::string& restrict_, int maxChars);
    void onEnterFrame(engine::events::Event* _event);
};

// "center_help_award_code": a code typed and redeemed with "user.get_reward_by_code".
class PanelHelpAwardCode : public PanelHelpInput {
public:
    static constexpr const char* CLASS_NAME = "PanelHelpAwardCode";

    PanelHelpAwardCode();
    ~PanelHelpAwardCode() override;

    void initializeHandler(engine::events::Event* _event) override;
    void setUIGroup() override;
    void setInputText() override;
    void onTRIGGERED_search(engine::events::Event* _event) override;
    void reCodeAward(const platform::Value& _re);

    // The record part of the reply: the totals the reply carries go into the player record, each
    // only when present and of its kind; the top bar shows them.
    static void applyCodeAward(const platform::Value& data);
};

// "center_help_name": the character renamed for the price "rename" of the game constants.
class PanelHelpNameChange : public PanelHelpInput {
public:
    static constexpr const char* CLASS_NAME = "PanelHelpNameChange";

    PanelHelpNameChange();
    ~PanelHelpNameChange() override;

    void initializeHandler(engine::events::Event* _event) override;
    void setUIGroup() override;
    void setInputText() override;
    void onTRIGGERED_search(engine::events::Event* _event) override;
    void sendFun();
    void checkNt();
    // The whole reply: the record part, then the message naming the new name.
    void re_name(const platform::Value& _re);
    void re_nameShown(const std::string& name);

    static std::int32_t price();
    // The record part of the reply: the echoed name into the record and the price booked. Answers
    // the new name, or "" when the echo names none (nothing changes then).
    static std::string applyRename(const platform::Value& re);
};

}  // namespace com::pelvan::game::ui::panel
