#pragma once
// The large hero card: a clipped window of the hero background with the portrait, a top band with
// the name, type tags and stars, the lower panel with the stat lines and the two skills, the
// destiny box and the equipment slots, the lock toggle of an own hero, its power and its aptitude.
//
// Three screens hold one: the hero detail pop-up ("show_type_info"), the pager over a team's
// members ("show_type_team") and the view of another player's team ("show_type_dynamic"); the
// default type is "show_type_main". The card builds its frame when it first arrives on the stage
// and binds the data it was made with; `bind` shows other data later: a team card refreshes through
// `update`, every other type through `updateAll`. Leaving the stage tears the card down for good
// (`clear`): a removed card stays empty, its owner makes a new one.
//
// Every listener the card adds to its widgets is one of its subscriptions; each rebuild ends those
// of the widgets it replaces, and `clear` ends them all, so no listener outlives the card.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace engine::animation { class Juggler; }
namespace engine::display { class Image; class Quad; }
namespace engine::events { class Event; class TouchEvent; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class ScrollScreenForTxt; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::element {

class HtmlTextField;
class ZAV_Button;
class ZAV_IconText;
class ZAV_Scale9Button;
class ZAV_TextField;

class ZAV_DetailAvatar : public engine::display::Sprite {
public:
    using Avatar = module::avatar::Avatar;
    using Rectangle = platform::geom::Rectangle;

    static constexpr const char* SHOW_TYPE_MAIN = "show_type_main";
    static constexpr const char* SHOW_TYPE_TEAM = "show_type_team";
    static constexpr const char* SHOW_TYPE_DYNAMIC = "show_type_dynamic";
    static constexpr const char* SHOW_TYPE_INFO = "show_type_info";

    static constexpr const char* UI_BG = "UI_bg_0_10_";                 // library bitmap
    static constexpr const char* UI_TOP = "UI_bg_top_1_0000";
    static constexpr const char* UI_PANEL = "UI_bg_9slice_0_0000";
    static constexpr const char* UI_DESTINY_ICON = "UI_icon_1_0000";
    static constexpr const char* UI_DESTINY_BOX = "UI_bg_9slice_5_0000";
    static constexpr const char* UI_EMPTY_SLOT = "UI_bg_herobg0000";
    static constexpr const char* UI_SKILL_BUTTON = "UI_btn_3_0000";
    static constexpr const char* UI_LEADER_TAG = "UI_tag_leader_0_0000";
    static constexpr const char* UI_LOVE = "UI_love_bg_0000";
    static constexpr const char* UI_LOCKED = "UI_icon_lock_1_0000";
    static constexpr const char* UI_UNLOCKED = "UI_icon_lock_0_0000";
    static constexpr const char* UI_SOUL = "UI_icon_fragment_0000";
    static constexpr const char* UI_MORPH = "z_morph";

    // `data`: an Avatar (as a Ref), a hero object with "id", or an object without one (an empty
    // team slot). `type` is taken as text; null or undefined leave it empty.
    explicit ZAV_DetailAvatar(const platform::Value& data, int w = 640, int h = 640,
                              const platform::Value& type = platform::Value(SHOW_TYPE_MAIN), bool isShowLock = false,
                              bool playRoleSound = true);
    ~ZAV_DetailAvatar() override;

    // ---- Building ----
    virtual void ADDED_TO_STAGE(engine::events::Event* e);
    // The fixed frame: top band, background window, panel, destiny icon, box and text, layers.
    virtual void init();
    // The portrait's rectangle for a card placed at (xx, yy): the pager tells taps from swipes by it.
    virtual Rectangle getRoleRect(int xx, int yy) const;
    virtual void bind(const platform::Value& data, bool playRoleSound = false);
    // The refresh of a team card.
    virtual void update(const platform::Value& data);
    // The refresh of every other type.
    virtual void updateAll(const platform::Value& data);
    // The equipment slots and the destiny text.
    virtual void updateEquip();
    virtual void setDestinyTxts(const platform::Value& _arr, double _x = 0, double _y = 0, bool _updateXY = false);
    virtual void update_Lock();
    virtual void update_Power(bool _isLeader = false, bool _hasEquip = true);
    // The banner of a change of the shown team's power since it was last recorded.
    virtual void updatePower();

    // ---- Handlers ----
    virtual void quadRole_Touch(engine::events::TouchEvent* e);
    virtual void role_Triggered(engine::events::Event* e);
    virtual void quadPith_Touch(engine::events::TouchEvent* e);
    virtual void icon_Touch(engine::events::TouchEvent* e);
    virtual void maze_Touch(engine::events::TouchEvent* e);
    // Flips and stores the lock, then calls the "fun" member (a platform::Boxed<std::function<void()>>)
    // of GlobalData::s_tempLockItem, the row that opened the card, so it redraws its marks.
    virtual void onTRIGGERED_lock(engine::events::Event* e);
    virtual void onTRIGGERED_btn(engine::events::Event* e);
    virtual void quadSkill_Touch(engine::events::TouchEvent* e);
    virtual void role1_Triggered(engine::events::Event* e);
    virtual void onType(engine::events::TouchEvent* e);
    // The hero's type pop-up: morph, sign, damage and action lines under its name, with its voice;
    // a sign or damage kind the table does not know keeps an empty line.
    static void popTypeInfo(const module::avatar::Avatar& avatar);
    // The skill's pop-up (its name over its details) with the hero's picture.
    static void openSkillTip(const module::avatar::Avatar& avatar, const std::string& skillId, bool centred);
    virtual void onTRIGGERED_love(engine::events::Event* e);
    virtual void REMOVED_FROM_STAGE(engine::events::Event* e);
    // Takes every part out of the tree and forgets it; ends every listener of the card.
    virtual void clear();

    // The bound data; undefined reads as null.
    platform::Value data() const;

    // ---- Names the card composes ----
    // "UI_tag_0_000" + (damage type - 1) and "UI_tag_1_000" + (sign type - 1).
    static std::string damageTagName(int damageType);
    static std::string signTagName(int signType);
    // The portrait picture of a hero picture name: a trailing "." (a morphed hero) dropped, then
    // the part before "|".
    static std::string portraitName(const std::string& resId);

    // Listeners the card keeps on its widgets and itself (for tests of the tear-down).
    std::size_t listenerCount() const;

    // ---- Fields ----
    platform::Value _data;
    std::shared_ptr<Avatar> _avatar;
    std::shared_ptr<engine::display::Image> _topBg;
    std::shared_ptr<engine::display::Sprite> _bg1Spr;
    std::shared_ptr<engine::display::Image> _bg1;
    std::shared_ptr<lattice::display::Scale9Image> _bg2;
    std::shared_ptr<engine::display::Sprite> _roleMain;
    std::shared_ptr<engine::display::Sprite> _uiMain;
    std::shared_ptr<engine::display::Sprite> _euqipMain;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<lattice::display::Scale9Image> _iconBg;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mTxt_destiny;
    std::shared_ptr<engine::animation::Juggler> _juggler;
    std::shared_ptr<engine::display::Sprite> mDestinyBox;
    int _width = 640;
    int _height = 640;
    std::string _type;
    std::optional<Rectangle> _topXY;
    std::shared_ptr<engine::display::Sprite> mBox_P;
    std::shared_ptr<ZAV_Button> _lockImg;
    bool _lock = false;
    std::shared_ptr<ZAV_IconText> _powerTxt;
    int _bgY = 0;
    double _numY = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<engine::display::Quad> _quadRole;
    std::shared_ptr<engine::display::Quad> _quadPith;
    std::shared_ptr<engine::display::Quad> _quadSkill1, _quadSkill2;
    std::shared_ptr<engine::display::Quad> _quadType;
    bool _isShowLock = false;
    bool _playRoleSound = true;
    std::shared_ptr<engine::display::Quad> _quadFoster1, _quadFoster2;
    std::shared_ptr<ZAV_TextField> mFoster, mFoster2;

    // Named parts of the last build, for the owners' layout and for tests (null when absent).
    std::shared_ptr<ZAV_TextField> mTitle;
    std::shared_ptr<ZAV_Scale9Button> mSkillBtn1, mSkillBtn2;
    std::vector<std::shared_ptr<HtmlTextField>> mStatFields;
    std::shared_ptr<ZAV_TextField> mSkillName1, mSkillName2, mSkillLv;
    std::shared_ptr<ZAV_Button> mLoveBtn;
    std::shared_ptr<ZAV_Button> mRoleBtn;
    std::shared_ptr<engine::display::DisplayObject> mInfoTxt;

private:
    bool hasId(const platform::Value& data) const;
    std::string idOf(const platform::Value& data) const;
    void resolveHero(const platform::Value& data);
    bool isOwnHero() const;
    bool isDynamic() const { return _type == SHOW_TYPE_DYNAMIC; }
    bool atRest() const;
    std::shared_ptr<ZAV_Button> makeLockButton();
    void dropLockButton();
    // The grey or lit skill buttons of both refreshes.
    std::shared_ptr<ZAV_Scale9Button> makeSkillButton(int textId, const std::string& skillId, std::uint32_t colour);
    // The two skills' touch areas (`height` tall, at `y`, under the skill buttons) and the leader
    // tag after the second button; both refreshes place them the same way.
    void addSkillAreas(double height, double y);
    std::shared_ptr<engine::display::Image> addLeaderTag();
    // Places an aptitude line and its touch area: left of the lock button (`besideLock`) and never
    // over the destiny box below it, or where a card without a lock button has it.
    void placeAptitude(ZAV_TextField& text, engine::display::Quad* area, bool besideLock);
    void placePortrait(double y, double pivotShare);
    void placeTags(engine::display::Sprite& box, int textWidth);
    // What both refreshes take down before they build: the aptitude's touch area, the holders'
    // children and the widgets of the last build.
    void clearBuild();
    // The aptitude's touch area over the stat panel, named `name`.
    void addPithArea(const char* name);

    engine::events::Subscriptions mContent;   // listeners of the widgets of the current build
    bool mCleared = false;
};

}  // namespace com::pelvan::game::ui::element
