#pragma once
// The enhancement pop-up ("center_better_start"): the hero of GlobalData::s_tempAvatarBetter (its
// card, name, leadership, level, experience bar and love badge, its four statistics, potential and
// skill), five food slots, the preview of what the chosen food gives (experience, gold, experience
// still needed, the chance of a skill level), the select button (automatic choice, or clearing the
// choice) and the enhance button, which sends "user.swallow_avatar".
//
// The food is the enhancement selection (shape::LimitedSelection::heroFood(), over GlobalData's
// selection statics), which the food selection pop-up shares; it announces its close with
// "update_avatar_better_start" on the bus, on which this screen refreshes.
//
// The reply's record part (applySwallow) writes the player record whether the pop-up is still shown
// or not; the screen part plays the result: the food cards fly onto the hero (the tiles start 3
// frames apart), the arrival effect plays three times, the bar fills level by level, a banner says
// when the hero gained about two or three times the preview, and a burst closes. The game takes no
// touches from the reply until the closing refresh (a touch lock of the screen, also released when
// the screen leaves the stage).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelAvatarBetter.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class Image;
class MovieClip;
class Quad;
class Sprite;
}  // namespace engine::display
namespace engine::events { class TouchEvent; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale3Image; class Scale9Image; }
namespace com::pelvan::display { class ProgressBar; class TextFieldHtmlRenderer; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_Scale9Button; class ZAV_TextField; }

namespace com::pelvan::game::ui::panel {

class PanelBetterStart : public screen::PanelAvatarBetter {
public:
    using Avatar = module::avatar::Avatar;
    static constexpr const char* CLASS_NAME = "PanelBetterStart";
    static constexpr const char* UPDATE_AVATAR_BETTER_START = "update_avatar_better_start";
    static constexpr const char* METHOD = "user.swallow_avatar";
    static constexpr int TWEEN_STEP = 10;
    static constexpr const char* ICON_AVATAR = "icon_avatar";
    static constexpr int SLOTS = 5;

    PanelBetterStart();
    ~PanelBetterStart() override;

    // ---- Rules without the screen ----
    // The preview of the target record with the chosen food, for a bar of inner width `barWidth`.
    struct Preview {
        double exp = 0;              // experience the food gives
        double gold = 0;             // gold the enhancement costs
        std::int32_t needed = 0;     // experience still needed for the next level (0 at the top)
        double skillChance = 0;      // percent
        std::string skillText;       // text 2004 with the chance, or "--"
        double currentWidth = 0;     // width of the current fill
        double addWidth = 0;         // width of the fill after the enhancement
        double expOld = 0;           // total experience before
    };
    // The hero's level and curve are those of `_shown` when given (the hero as the screen shows it,
    // whose level the result animation raises), else of the player's record of the target.
    static Preview preview(const platform::Value& _target, double _barWidth, const Avatar* _shown = nullptr);
    // The real gain against the expected one, rounded half up, 1 for nothing or no number, at most 3.
    static std::int32_t resultMultiple(double _s);
    // What the enhance button does, by the checks in their order.
    enum class Press { Fostering, NoFood, NoGold, ConfirmSkill, Send, ConfirmMaxLevel };
    static Press pressOutcome(const Avatar& _target, double _cost, double _skillChance);
    // The automatic choice over ranked food records ("id", "sort_1", "lock"): at most `_count`
    // heroes, in order, passing over locked ones, ending at a negative value, once the offers cover
    // what the target lacks to its maximum level, or when the gold would not cover the next one.
    struct AutoChoice {
        int picked = 0;
        std::int32_t first = 0;   // position of the first pick
        double need = 0;          // experience the target lacks to its maximum level
        double offered = 0;       // offers counted, the refused one included
    };
    static AutoChoice autoChoose(const platform::Value& _ranked, const Avatar& _target, int _count);
    // The dialog of an automatic choice that picked nothing.
    static void explainNothingPicked(const AutoChoice& _choice, const Avatar& _target);
    // Food candidates of kind `_kind` (0 every hero) for the target: view entries of the player's
    // heroes with "id", "status", "canBetter", "sort_1" and "lock" (kept from the automatic choice:
    // protected as food, or in a DN slot), the most valuable food first.
    static platform::Value foodEntries(const std::string& _targetId, int _kind);
    // The announcements of a full refresh after an enhancement: {word, type, height share, delay}.
    struct Word {
        std::string name;
        int type = 1;
        double yPer = 0;
        double delay = 0;
        bool operator==(const Word&) const = default;
    };
    static std::vector<Word> announcements(bool _upLv, bool _upPith, bool _upSlv, bool _upLove, const Avatar& _hero);
    // The record part of the reply: the target's record replaced (kept when the reply has none), the
    // eaten heroes removed, the gold stored, the selection emptied. Answers the target's id, or
    // nothing (and nothing written) for a reply without it.
    struct Swallowed {
        std::string aid;
        bool hasRecord = false;
        platform::Value before;  // the target's record before
        platform::Value after;   // the target's record after
    };
    static std::optional<Swallowed> applySwallow(const platform::Value& _re);

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onENTER_FRAME_juggler(engine::events::EnterFrameEvent* _event) override;
    void setList() override {}
    void addList() override {}

    // ---- Own operations ----
    virtual void onMainEvent(engine::events::Event* _event);
    virtual void onTRIGGERED_select(engine::events::Event* _event);
    virtual void checkBtn_selectStatus();
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    virtual void service_swallow();
    virtual void setClip();
    virtual void setClip_b();
    virtual void setClip_super();
    virtual void re_swallow_avatar(const Swallowed& _result);
    virtual void delUI(bool _clearAvatar = true);
    virtual void setUI(bool _update);
    virtual void onSkill(engine::events::Event* _event);
    virtual void onTRIGGERED_love(engine::events::TouchEvent* _event);
    virtual void setAvatarUIGroup();
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    virtual void checkExpToClip(double _allExp, const Avatar& _avatar, std::int32_t _lv);
    virtual void checkBetterFood();

    // ---- Fields ----
    std::int32_t mCost_gold = 0;
    std::int32_t mClip_status = 0;
    std::int32_t mClip_statusB = 0;
    bool mClip_exp = false;
    std::int32_t mClip_expTime = 0;
    std::int32_t mClip_expLast = 0;
    std::int32_t mClip_expLastMax = 0;
    std::int32_t mClip_expMax = 0;
    std::int32_t mMultiple = 0;
    bool upLv = false, upPith = false, upSlv = false, upLove = false, upExp = false;
    double mExp_old = 0;
    double mExp_add = 0;
    double mSkillUpP = 0;

    std::shared_ptr<engine::display::Sprite> mBox, mBox_top, mBox_info, mBox_other, mBox_avatar, mAtt_icon;
    std::shared_ptr<lattice::display::Scale9Image> mImg_info_bg;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn, mBtn_select;
    std::shared_ptr<Avatar> mAvatar;
    std::shared_ptr<engine::text::TextField> mAtt_name, mAtt_leadership, mAtt_lv;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mAtt_maxlv;
    std::shared_ptr<engine::display::Image> mExp_bg;
    std::shared_ptr<lattice::display::Scale3Image> mExpCurr_bg, mExpCurrAdd_bg;
    std::shared_ptr<element::ZAV_Button> mAtt_loveBtn;
    std::shared_ptr<com::pelvan::display::ProgressBar> mLove_bar;
    std::shared_ptr<engine::text::TextField> mAtt_life, mAtt_ap, mAtt_d0, mAtt_d1;
    std::shared_ptr<element::ZAV_TextField> mFoster;
    std::shared_ptr<engine::display::Quad> lineImg, _quad;
    std::shared_ptr<engine::text::TextField> _title_txt, _txtSkillA, _infoSkillA, _infoSkillBase;
    std::shared_ptr<element::ZAV_Button> skillImg;
    std::shared_ptr<engine::text::TextField> mAtt_expAll, mAtt_goldAll, mAtt_expNext, mAtt_skillP;
    std::shared_ptr<engine::display::MovieClip> mClip_a;
    std::shared_ptr<engine::display::DisplayObject> mClip_spr;
    // Held from the reply to the closing refresh.
    shape::TouchLock mTouchLock;

private:
    void finishSequence();
    void stepExpBar();
    void refreshSelect();
};

}  // namespace com::pelvan::game::ui::panel
