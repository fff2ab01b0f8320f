#pragma once
// The morph event's page in the event hub ("morph"): a hue-shifted background, the event's featured
// hero drawn large, the countdown of the morph window, an explanation box and one hero slot. A
// touch that begins on the slot opens the hero choice ("morph_select"); the chosen hero goes on to
// the confirmation ("morph_up"), which sends the morph. The slot shows the hero chosen last
// (GlobalData::s_tempMorphItem) when the page is built; the page itself changes nothing.
//
// PanelActivityMorphSelect is the hero choice: the player's morphable heroes (kind "A_1", star at
// least the event's minimum), those that may morph now first. Its rows are view entries: the
// player's hero records are never written by the list. A row that may not morph explains why.
//
// PanelActivityMorphUp is the confirmation: the hero now and after the morph side by side, and the
// morph button, which asks once more and sends "user.morph". On success the hero's record takes
// the morph (its level one above its old maximum, experience 0), the choice is forgotten, the
// pop-up closes and the hero reveal plays on the overlay.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display {
class Image;
class Sprite;
}  // namespace engine::display
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element {
class ZAV_Scale9Button;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityMorph : public screen::PanelBase {
public:
    static constexpr const char* ACTIVITY_ID = "morph";
    static constexpr const char* BACKGROUND = "png_activity_bg";

    PanelActivityMorph();
    ~PanelActivityMorph() override;

    std::shared_ptr<engine::display::Image> mImg_bg;
    std::shared_ptr<engine::display::Image> mImg_hero;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<element::ZAV_TimeStatus> _timer;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs();
    void setItemUIs();
    void onTOUCH(engine::events::TouchEvent* _event);
};

class PanelActivityMorphSelect : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityMorphSelect";
    static constexpr const char* ROW_CLASS = "ItemActivityMorphSelect";

    PanelActivityMorphSelect();
    ~PanelActivityMorphSelect() override;

    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The rows of the choice, sorted: a view entry per listed hero with its key ("id") and
    // "teamNum", "starType", "lvMax" (1 below the maximum level), "star", "morph" and "sort_1"
    // (the level).
    static platform::Value morphEntries();
    // The star digit of a hero key: the last character of its template id, as a number (0 when it
    // is no digit).
    static int starDigit(const std::string& _key);
};

class PanelActivityMorphUp : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityMorphUp";

    PanelActivityMorphUp();
    ~PanelActivityMorphUp() override;

    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<engine::display::Sprite> mCard1;
    std::shared_ptr<engine::display::Sprite> mCard2;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_morph;
    // The heroes whose cards the two sides show (their cards live as long as they do).
    std::shared_ptr<module::avatar::Avatar> mHero1, mHero2;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs();
    void setCard(int _index);
    void onTRIGGERED_love(engine::events::TouchEvent* _event);
    void onTRIGGERED_avatar1(engine::events::TouchEvent* _event);
    void onTRIGGERED_avatar2(engine::events::TouchEvent* _event);
    void onTRIGGERED_send(engine::events::Event* _event);
    void gotoMorph(const std::string& _aid);
    static bool checkOpen_morph();

    // The card lines of the chosen hero: the level shown, the maximum level and the cost line
    // (before the morph for index 1, after it for index 2).
    struct CardValues {
        std::int32_t lv = 1;
        std::int32_t lvMax = 0;
        std::int32_t cost = 0;
        std::int32_t full = 0;
        std::int32_t love = 0;
        std::string costLine;
    };
    static CardValues cardValues(const platform::Value& _record, int _index);
    // The hero of the record as it would be after the morph.
    static std::shared_ptr<module::avatar::Avatar> morphedHero(const platform::Value& _record);
    // The record part of the reply: the hero takes the morph, the choice is forgotten and the
    // event's state follows the reply. Answers the hero as it was (for the reveal), or null when
    // the reply names no hero of the player.
    static std::shared_ptr<module::avatar::Avatar> applyMorph(const platform::Value& _re);
};

}  // namespace com::pelvan::game::ui::panel
