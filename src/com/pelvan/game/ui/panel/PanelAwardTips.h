#pragma once
// The award pop-up: one award (a gift, a purchase, a hero, equipment, souls, a key or box, dust, a
// fragment, a VIP gift) on a framed background that slides in from the left, its picture and
// amount (GlobalFunction::getAwardByType), a message in colour markup, optionally a hero's portrait
// standing behind the frame, and two glows turning in opposite directions behind the picture.
//
// It takes no touches (the dialog queue closes it on a tap that ends long enough after it opened)
// and is built once, on its first arrival on the stage; leaving the stage empties and disposes
// the whole dialog, so a closed pop-up is not shown again.
//
// The glows turn a fixed step per frame (5 and -3 degrees), whatever the frame's time.

#include <memory>
#include <string>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelAwardTips : public screen::PanelBase,
                       public com::pelvan::display::ExVerticalCenteredPopUpContentManager::ITapToClose {
public:
    // The message's left edge in the frame.
    static constexpr double RULER_LEFT = 180;

    // `_avatarId` empty: for "avatar" the hero is the award item's last key, other kinds show no
    // portrait.
    PanelAwardTips(std::string _awardType, std::string _msg, platform::Value _awardItem = platform::Value::null(),
                   bool _addMsg = true, const std::string& _avatarId = "");
    ~PanelAwardTips() override;

    // ---- Fields ----
    std::string mType;
    std::string mMsg;
    std::shared_ptr<engine::display::Image> mClip_a;
    std::shared_ptr<engine::display::Image> mClip_b;
    bool mAddMsg = true;
    platform::Value mAwardItem;
    // The hero whose portrait stands behind the frame; empty for none.
    std::string mAvatarId;

    // Build elements kept for the owner's reading (null before the build).
    std::shared_ptr<engine::display::Sprite> box() const noexcept { return _box; }
    std::shared_ptr<engine::display::Image> background() const noexcept { return _bg; }
    std::shared_ptr<engine::display::Image> portrait() const noexcept { return _avatarImg; }
    std::shared_ptr<engine::display::DisplayObject> awardPicture() const noexcept { return _ui; }
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> message() const noexcept { return _info; }

    // ---- Operations ----
    // "addedToStage": the base's handler, then init.
    void initializeHandler(engine::events::Event* _event) override;
    // "removedFromStage": empties and disposes the whole tree, forgets the base's references and
    // disposes the dialog.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // Builds the dialog and starts its slide-in and its glows.
    virtual void init();
    // Moves the dialog a screen to the left and slides it back in (once it has been placed).
    void startSlide();
    // "enterFrame": turns the glows.
    virtual void onENTER_FRAME_light(engine::events::Event* _event);

private:
    std::shared_ptr<engine::display::Sprite> _box;
    std::shared_ptr<engine::display::Image> _bg;
    std::shared_ptr<engine::display::Image> _avatarImg;
    std::shared_ptr<engine::display::DisplayObject> _ui;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _info;
};

}  // namespace com::pelvan::game::ui::panel
