#pragma once
// The result screen shown after every fight the server resolved ("center_GameEndAward"): the story
// stage view, the arena view and the fragment-hunt view, the drop reveal, the level-up clip, the
// button row (replay, fight again, share, continue), the automatic repeat fights and, after a
// story stage fought with an assisting player, the page of that player.
//
// The screen is opened by GlobalFunction::openGameEndAward with the fight reply stored in
// GlobalData::s_gameEndAwardObj; the router hands it "update_game_end_award", whose `update`
// applies the result to the player record and builds the page. A tap anywhere goes through the
// tap table (`tapTable`): each row names the fight modes it serves, the state it needs and the
// step it takes; the first row that applies is the step of the tap.
//
// Files: PanelGameEndAward.cpp (frame, tap flow, leaving), .friend.cpp (the assisting-player
// page), .drops.cpp (the drops, the level-up clip, the reveal), .buttons.cpp (the button row,
// replay and the repeat fights), .story.cpp (the story-stage view), .pvp.cpp (the arena and
// fragment-hunt views).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class Sprite;
}  // namespace engine::display
namespace engine::text { class TextField; }
namespace engine::animation { class Tween; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::game::ui::screen { class PanelLogin; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::panel {

class PanelGameEndAward : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* PANEL_ID = "center_GameEndAward";
    static constexpr const char* CLASS_NAME = "PanelGameEndAward";
    static constexpr const char* UPDATE_GAME_END_AWARD = "update_game_end_award";
    // Raised by the card-flip bonus when it closes.
    static constexpr const char* EVENT_UPDATE_FIGHTAWARD = "update_fightaward";
    // Raised by the card-flip bonus when its last prize is shown (not on a replay).
    static constexpr const char* EVENT_CHECK_IS_LV = "check_is_lv";
    static constexpr const char* EVENT_AUTO_OFF = "autoOff";
    // The card-flip bonus.
    static constexpr const char* PANEL_FIGHTAWARD = "panel_fightaward";

    // ---- The tap flow as a table ----
    // Which of the three behaviours the screen has: arena (fight mode 1), fragment hunt (2), or
    // story stage (every other mode).
    enum class TapMode : std::uint8_t { Arena, Fragment, Story };
    // What a tap looks at.
    struct TapState {
        TapMode mode = TapMode::Story;
        bool repeating = false;        // automatic repeat fighting is on
        bool levelUp = false;          // mStatus_up: the level-up clip may be showing
        bool friendPageNext = false;   // mStatus_award: the assisting-player page follows
        bool adviceGiven = false;      // hasGuide: the defeat advice was offered once
        bool lost = false;             // the result's sign is 2
        bool randomEncounter = false;  // isRandom_avatars
        bool cardFlipClosed = false;   // _isFightAward
    };
    // What a tap does.
    enum class TapStep : std::uint8_t {
        StopRepeat,      // switch the automatic repeat off (its "autoOff" brings the buttons back)
        DropLevelClip,   // arena, fragment hunt: the level-up clip and its layer go
        LevelUpReveal,   // story: the level-up is dealt with; the drop reveal, or else Next
        DefeatAdvice,    // the defeat advice (the fragment form after a hunt); offered once
        SpeakOrLeave,    // arena, fragment hunt: unless a tutorial step starts, leave
        Next,            // story: leave, or (unless a tutorial step starts) the assisting-player page
    };
    struct TapRule {
        bool arena, fragment, story;  // the modes the row serves
        bool (*applies)(const TapState&);
        TapStep step;
        const char* name;
    };
    // The rows in order; the last row of each mode always applies.
    static const std::vector<TapRule>& tapTable();
    static TapStep tapStep(const TapState& _state);
    static const char* tapStepName(TapStep _step);

    PanelGameEndAward();
    ~PanelGameEndAward() override;

    // ---- Fields, in declaration order ----
    std::shared_ptr<engine::display::Sprite> mBox;         // the page's texts and buttons
    std::shared_ptr<engine::display::Sprite> mBox_avatar;  // hero cards, the drop grid
    std::shared_ptr<engine::display::Sprite> mBox_btn;     // the button row
    // The result page's star row on the overlay; it goes when the page does.
    std::shared_ptr<engine::display::DisplayObject> mStars_spr;
    std::shared_ptr<engine::text::TextField> mAutoTF;      // the notice of a pending repeat fight
    bool mStatus_award = false;  // the assisting-player page may follow
    bool mStatus_up = false;     // the player's level changed in this fight
    platform::Value mLv_old;     // kept for the screen's record; nothing reads it
    platform::Value mLv_new;
    bool isPassBattle = false;   // this fight completed its battle for the first time
    std::shared_ptr<element::ZAV_Button> mBg_touch;        // the full-screen tap to continue
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_pvp;   // the arena view's button
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_next;  // "Continue": leaves the result page
    std::int32_t mGiftCoin = 0;  // bonus coins of a first battle completion
    bool hasGuide = false;       // the defeat advice was offered, or the continue button pressed
    bool mIsBinding = false;
    bool mFragment_ok = false;   // leaving a hunt goes straight to the arena hub
    std::shared_ptr<screen::PanelLogin> mPanelLogin;  // never made here; released when present
    bool isRandom_avatars = false;  // the fight included a random encounter
    bool _isFirstWin = false;       // the stage was cleared for the first time
    double mDn_stone = 0;           // DN stones gained
    platform::Value mBeforeEn;      // the energy state before the result was applied
    std::shared_ptr<engine::text::TextField> _txt;  // the caption of the drop reveal
    bool _isFightAward = false;     // the card-flip bonus has closed
    std::int32_t _lvOld = 0;        // the player's level before an arena fight

    // The gold gained in an arena fight, shared by every result screen (0 at start).
    static inline std::int32_t getL = 0;

    // ---- Overrides ----
    // Builds the frame: the tap button, the three boxes, the bus listeners.
    void initializeHandler(engine::events::Event* _event) override;
    // The tap button armed, the page filled (setUIInfo), the button row (checkReplayAndNext).
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- Own operations, in slot order ----
    // "update_fightaward": the card-flip bonus closed; the screen takes touches again.
    virtual void UPDATE_FIGHTAWARD(engine::events::Event* _event);
    // Leaves for the hub of the fight mode (the hunt-again question after a won hunt).
    virtual void outAndChangePanel();
    // The invitation's "OK" (sends the friend request) and "NO"; both leave.
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    // The tap to continue (the tap table).
    virtual void onTRIGGERED_self(engine::events::Event* _event);
    // Whether a tutorial step took the tap over.
    virtual bool checkSpeak();
    // The assisting player's page.
    virtual void setUIFriend();
    // The fragment-hunt view.
    virtual void setUIInfo_fragment();
    // The arena view.
    virtual void setUIInfo_pvp();
    // "check_is_lv": the arena's late level check (listens once).
    virtual void checkIsLv();
    // The page: the arena view, the fragment view or the story-stage view.
    virtual void setUIInfo();
    // Whether the drop reveal was started.
    virtual bool checkAwardAvatar();
    // "autoOff": the button row back, the repeat notice hidden.
    virtual void autoOff(engine::events::Event* _event);
    // The repeat checks and the button row.
    virtual void checkReplayAndNext();
    // The share button on the channels that share, after `num` buttons, at `X` (or on a second line).
    virtual void checkShare_VQM(std::int32_t num, engine::display::Sprite* sp, double X, double space);
    // The share of an arena title rise.
    virtual void checkSharePVP_VQM();
    virtual void shareTriggered(engine::events::Event* _event);
    // The continue button: the tap flow, then the defeat advice is never offered again.
    virtual void close_Trigered(engine::events::Event* _event);

private:
    // The delayed step of an automatic repeat: the same fight request again.
    virtual void toAutoFight();
    virtual void reAutoFight(const platform::Value& _re);
    virtual void reFight(engine::events::Event* _event);
    virtual void rePlay(engine::events::Event* _event);

public:
    // Writes the drops of a fight result into the player record.
    virtual void give_avatar_equip_fragment(const platform::Value& _awardData);
    // The drop reveal grid.
    virtual void setAwardAvatar(const platform::Value& _awardData);
    // The level-up clip: the word, and on story stages the energy and leadership table.
    virtual void setClip_lv();
    virtual void check_isBinding(std::int32_t _old, std::int32_t _new);

    // The reward texts of a story stage: gold, experience (both doubled by a first clear and scaled
    // by the difficulty row, with the first-clear or random-encounter addition) and the experience
    // still needed, from the player record as it is after the result.
    struct StoryRewards {
        std::string gold, exp, toNext;
    };
    static StoryRewards storyRewards(bool _won, int _diff, const platform::Value& _stage, bool _firstWin,
                                     bool _randomAv);

    // ---- For the tests and the table ----
    // The state the tap table looks at now.
    TapState tapState() const;
    // The fight mode as the screen tells it apart.
    static TapMode currentMode();

private:
    // Runs one step of the tap table.
    void runTapStep(TapStep _step, engine::events::Event* _event);
    void leaveFragment();
    // The story-stage view's blocks.
    void showDefeatMessage();
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> showStoryTitle(int _diff, const platform::Value& _battle,
                                                                               const platform::Value& _stage);
    double showStoryInfo(const StoryRewards& _rewards,
                         const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& _title);
    void showDnStoneLine(const std::string& _starText, double _infoY);
    // The drop reveal's groups.
    void addRevealItem(const std::shared_ptr<engine::display::DisplayObject>& _item, int& _i, double _dx, double _dy);
    // The button row.
    std::shared_ptr<element::ZAV_Scale9Button> rowButton(int _textId);

    // ---- arena and fragment views (PanelGameEndAward.pvp.cpp, PanelGameEndAward.fragment.cpp) ----
    // The arena defeat button: the arena team screen, once the card flip has closed.
    void onTRIGGERED_pvp(engine::events::Event* _event);
    // Arms a text block's one-shot layout: once drawn it is placed, then tweened over 0.7 s after
    // `delay` (ease-out, or linear), then `then` runs; nothing once the screen is gone.
    void armBlock(const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& block,
                  std::function<void(com::pelvan::display::TextFieldHtmlRenderer&)> place, double delay,
                  std::function<void(engine::animation::Tween&, com::pelvan::display::TextFieldHtmlRenderer&)> animate,
                  std::function<void()> then, bool linear = false);
    // The arena opponent's name as HTML-safe text.
    static std::string arenaRivalName();
    // The arena experience line: the formula below the level cap, else 0.
    static int arenaExperience(const platform::Value& data);
    // The arena marks of a victory, or of a defeat (the victory's times the defeat factor).
    static std::string arenaMarks(bool won);
    // The arena result's record write; answers the gold gained (0 when it did not grow).
    static int applyArenaRecord(const platform::Value& data);
    // The new arena rank into the record (a result without one leaves it).
    static void applyArenaRank(const platform::Value& data);
    // A victory's extra energy and the status bar's energy refresh.
    static void applyArenaEnergy(const platform::Value& data);
    // The hunt's experience from the level before the fight.
    static std::string huntExperience(bool won);
    // The hunt result's record write (the pieces of the hunted item only when one was won).
    static void applyHuntRecord(const platform::Value& data, bool wonPiece, const std::string& eid);
    // The start both views share: the result page is up and its blocks untouchable, the drops
    // stored; answers the fight result, or null when there is none to show.
    platform::Value beginCardFlipView();
};

}  // namespace com::pelvan::game::ui::panel
