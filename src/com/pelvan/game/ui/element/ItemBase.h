#pragma once
// The base of the game's list rows and tiles: a list item renderer that turns the list's calls into
// a fixed protocol for its subclasses. A new item empties the row and rebuilds it from nothing
// (`init`, then `layoutWH`); a new position only lays it out again (`layoutWH`, with `mTweenOn`
// set so that the row may slide in while its screen is still bringing its list in).
//
// It also draws what most rows show: the hero card (`setAvatar`, from the hero model through
// HeroCardHooks) with its level and phase labels and their endless cross-fade, and the marks laid
// over the card (dark mask, lock, team tag, selection tick); and it handles the press highlights,
// the owning list's selection memory, the slides in and out of a screen, a highlight picture and
// the row's own juggler.
//
// Display fields refer to children of the row. `clearChildren` disposes every child and sets every
// display field to null, so a field is either null or a live child: a disposed object is never
// used. Rows are reused by the list; everything built for one item is released before the next.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/ISlideOutItem.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class DisplayObject;
class Image;
class Quad;
class Sprite;
}  // namespace engine::display
namespace engine::events {
class EnterFrameEvent;
class Event;
class TouchEvent;
}  // namespace engine::events
namespace engine::filters { class ColorMatrixFilter; }
namespace engine::text { class TextField; }
namespace engine::textures { class Texture; }
namespace lattice::controls { class List; }
namespace lattice::display {
class Scale3Image;
class Scale9Image;
}  // namespace lattice::display
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;
class ZAV_TextField;

class ItemBase : public lattice::controls::renderers::DefaultListItemRenderer, public screen::ISlideOutItem {
public:
    using Avatar = module::avatar::Avatar;
    using Value = platform::Value;

    static constexpr const char* TYPE_TEAM_LEADER = "leader";
    static constexpr const char* TYPE_TEAM_MEMBER = "member";
    static constexpr bool TOUCH_AVATAR_CHANGEUI_B = false;
    // The card's own press picture, a child of the card.
    static constexpr const char* CARD_OVER = "UI_btn_over_20_0000";

    ItemBase();
    ~ItemBase() override;

    // ---- Fields ----
    bool mIsInitB = false;
    bool mIsInitClass = false;
    std::shared_ptr<ZAV_Scale9Button> mImg_bg_lv;
    std::shared_ptr<engine::display::Image> mTag_status;
    std::shared_ptr<engine::display::Image> mImgLight;
    std::shared_ptr<engine::text::TextField> mTxt_num;
    std::shared_ptr<engine::text::TextField> mTxt_title;
    std::shared_ptr<engine::text::TextField> mTxt_str0;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::int32_t mIndex = 0;
    std::shared_ptr<engine::display::Sprite> mTxt_lv;
    std::shared_ptr<engine::display::Image> mBg;
    std::shared_ptr<lattice::display::Scale3Image> mBgImg;
    std::shared_ptr<lattice::display::Scale9Image> mScale9Image;
    std::shared_ptr<engine::display::Sprite> mAvatar;
    std::shared_ptr<engine::display::Image> mUI_mask;
    std::shared_ptr<engine::display::Image> mUI_lock;
    std::shared_ptr<engine::display::Quad> mUI_team;
    std::shared_ptr<engine::text::TextField> mTxt_team;
    std::int32_t mUI_team_type = 0;
    std::shared_ptr<engine::display::Image> mUI_select;
    std::shared_ptr<Avatar> mAvatarData;
    std::vector<std::shared_ptr<Avatar>> mAvatarDatas;
    std::int32_t mStatus = 0;
    // Whether a trigger on the row is acted upon (subclasses clear it for a locked row).
    bool mTouchB = true;
    std::shared_ptr<engine::display::Sprite> mBox_all;
    // The item last given; null again once the row leaves the stage.
    Value mCheckData = Value::null();
    std::shared_ptr<engine::animation::Juggler> mJuggler;
    std::shared_ptr<engine::animation::Juggler> mJugglerLv;
    std::shared_ptr<engine::filters::ColorMatrixFilter> mLight;
    // Which highlight a press shows: the card's own press picture (true) or mImgLight (false).
    bool mIsAvatarTouch = true;
    std::shared_ptr<ZAV_TextField> mLv_;
    // A slide may start at the next tweenX or tweenXout; set by a change of position.
    bool mTweenOn = false;
    // The owning list's selected index at the last touch end, before the tap acted.
    std::int32_t mPrevIndexID = 0;

    // ---- Item and position ----
    // A non-null item empties the row, registers its listeners again and rebuilds it (init, the
    // level cross-fade, layoutWH) with mTweenOn off. A null item is only stored.
    void setData(const Value& value) override;
    // A position other than -1 and the current one sets mTweenOn and calls layoutWH.
    void setIndex(int value) override;

    // ---- Marks on the card ----
    virtual std::shared_ptr<engine::display::Image> mMask_000000() const { return mUI_mask; }
    virtual std::shared_ptr<engine::display::Image> mSelect() const { return mUI_select; }
    virtual void visibleMask(bool _visible);
    // Makes the lock icon at the first call (also with false), then shows or hides it.
    virtual void visibleLock(bool _visible);
    // The team tag at the foot of the card: type 0 removes it; the text is the type's text, text
    // 20015 for index 0, or text 10134 and the index for another index.
    virtual void visibleTeam(std::int32_t _type, std::int32_t _index = -1);
    virtual void visibleSelect(bool _visible);
    // A new hidden selection tick on the card (each call makes another).
    virtual void setUISelect();

    // ---- Hooks (empty here) ----
    virtual void initVar();
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* _event);
    virtual void onTRIGGERED(engine::events::Event* _event);
    virtual void onCHANGE(engine::events::Event* _event);
    virtual void onREMOVED(engine::events::Event* _event);
    virtual void init(const Value& _data);
    virtual void setUI();
    virtual void changeUILayout();
    virtual void layoutWH();
    virtual void changeWH();
    virtual void myDispose();
    virtual void checkLock();

    // ---- Owners ----
    // The screen three parents up (row, view port, list, screen), or null.
    virtual screen::PanelBase* getPanelBase() const;
    // The list two parents up, or null.
    virtual lattice::controls::List* getOwner() const;

    // ---- Slides ----
    // Slides the row in from one screen width aside while its screen is not ready yet; once per
    // change of position. `_isFlatten` has no effect.
    virtual void tweenX(bool _isFlatten = true, bool _isCross = false);
    // Slides the row out of a screen that is being left; once per change of position.
    void tweenXout(bool _isFlatten = false, bool _isCross = false) override;

    // ---- Hero card ----
    // Builds the card of the hero `_id` (with `_data`, or the row's item when null) into mAvatar,
    // with its hidden mask, the level label (level types 1 and 3), the phase label (2 and 3, for a
    // hero of a phase above 0) and the number label (`_number`). The card is not added to the row:
    // the subclass places it. `_touchUI` has no effect.
    virtual void setAvatar(const std::string& _id, std::int32_t _lvType = 0, const Value& _data = Value::null(),
                           bool _number = false, bool _isLeader = false, bool _touchUI = false);
    // Starts the endless cross-fade of the level and phase labels when both exist.
    virtual void setLvClip();
    // {exp, gold}: both the experience the hero gives when fed to another.
    virtual Value getBettrGiveOther();
    // Whether the item's hero is in the player's first team.
    virtual bool checkIsTeam();

    // ---- The row's own juggler ----
    virtual void setJuggle();
    virtual void delJuggle();
    virtual void onEnterFrame(engine::events::EnterFrameEvent* e);

    // ---- Tear-down ----
    // Releases the heroes, disposes every child and text field and sets the display fields to null.
    virtual void clearChildren();
    // Empties the row completely: pivotX 0, jugglers gone, clearChildren, then the renderer's own
    // dispose, which also removes every listener on the row.
    virtual void clear();
    // Registers, once each: "touch", "removedFromStage" (twice: the row's clean-up, then the hook)
    // and "triggered".
    virtual void initListeners();
    virtual void clearBaseListeners();

    // ---- Touch ----
    virtual std::int32_t getPrevSelectIndexID();
    virtual void setListSelectIndex(std::int32_t _index = -1);
    virtual void onTouchEventExt(engine::events::TouchEvent* e);
    virtual void onTouchAvatarB();
    virtual void onTouchAvatarE();
    virtual void onTouchBEGAN();
    virtual void onTouchENDED();

    // ---- Highlight picture ----
    virtual void changeLight(std::shared_ptr<engine::textures::Texture> _texture, const std::string& _name);
    // Makes the hidden picture `_ui` on top of the row (at `_ruler`'s x and y when given), once.
    virtual void setLight(const std::string& _ui = "", const Value& _ruler = Value::null());
    virtual void delLight(engine::display::DisplayObject* _dis = nullptr);

    // Plays the button sound: "btn2" for a return button, else "btn1", at the normal volume.
    static void soundTriggered(bool _isReturn = false);

protected:
    void button_removedFromStageHandler(engine::events::Event* event) override;
    void button_touchHandler(engine::events::TouchEvent* event) override;

private:
    void showCardOver(bool visible);
    void lvStepA();
    void lvStepB();
    // Flattens the card again, and the row when it is flattened.
    void reflatten();
};

}  // namespace com::pelvan::game::ui::element
