#pragma once
// The game's generic modal message box: a title, an HTML message, up to three labelled buttons
// ("ok", "no", "append") with callbacks and argument lists, an optional close button and hero
// portrait, scaling in from its centre when it opens. Without buttons it is a compact untouchable
// tip that a tap on the stage dismisses.
//
// It is built when it reaches the stage and laid out once its message has been drawn (the message
// renderer's one-shot callback), since its height follows the message; an empty message, which is
// never drawn, is laid out at once. Until then its scale is 0, and the pop-up manager ignores
// touches. The scale-in runs on the dialog's own juggler, so it does not stop with the battle clock
// that modal dialogs stand still.
//
// A button runs its callback while the dialog is shown, then Game::closePopUp closes it, unless the
// callback's argument list held the marker "Pop" ("ok" and "no" only: the first marker is taken out
// of the caller's own array and the dialog stays). With buttons, touches on the stage neither close
// the dialog nor move the waiting list on. When the dialog leaves the stage, the group's `close`
// runs, the manager closes on touches again and the dialog is disposed; it is used once.
//
// A dialog with buttons and no close button (one button without `closeA`, or `noClose`) is
// answered by its buttons only: the back and escape keys leave it open. The plain form, which
// draws no close button, follows the same group rule, the keys standing in for the button.
//
// Before the shared frame art exists (the sign-in art is not loaded yet) the dialog takes a plain
// form on a dark plate: the title at its origin, the message beneath it, both wrapped inside the
// dialog's width, and the group's buttons as plain labelled buttons in a row beneath the message,
// with the same callbacks, marker rule, touch rule and `close`.

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "engine/display/Sprite.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class Image;
class Quad;
}
namespace engine::events {
class EnterFrameEvent;
class Event;
}
namespace lattice::display { class Scale3Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_TextField;
}

namespace com::pelvan::game::ui::panel {

class PanelPop : public engine::display::Sprite,
                 public com::pelvan::display::ExVerticalCenteredPopUpContentManager::IAnsweredByButtons,
                 public com::pelvan::display::ExVerticalCenteredPopUpContentManager::ILaidOutAfterOpening {
public:
    static constexpr const char* STATUS_NO_DEL_POP = "Pop";
    static constexpr const char* BTN_NAME_OK = "ok";
    static constexpr const char* BTN_NAME_NO = "no";
    static constexpr const char* BTN_NAME_APPEND = "append";
    static constexpr const char* BTN_NAME_CLOSE = "btn_name_close";

    // `w` is not read (callers pass 370). An empty title shows text 90010. Switches the battle's
    // automatic play off.
    PanelPop(const std::string& _title, const std::string& _info,
             std::optional<AlertButtonGroup> _funGroup = std::nullopt, int w = 370);
    ~PanelPop() override;
    // Also drops the opening's juggler, whose tween holds this dialog.
    void dispose() override;

    std::string mStr_title;
    std::string mStr_info;
    std::optional<AlertButtonGroup> mFunCfg;
    // The buttons (plain labelled sprites in the plain form); each exists only with its callback.
    std::shared_ptr<engine::display::Sprite> mBtn_ok;
    std::shared_ptr<engine::display::Sprite> mBtn_no;
    std::shared_ptr<engine::display::Sprite> mBtn_append;
    std::shared_ptr<element::ZAV_Button> mBtn_close;
    AlertCallback mReturn_ok;
    AlertCallback mReturn_no;
    std::function<void()> mClose;
    AlertCallback mReturn_append;
    bool mHasClose = false;
    platform::Value mArg_ok;
    platform::Value mArg_no;
    platform::Value mArg_append;
    // The frame; it stays at the dialog's origin.
    std::shared_ptr<engine::display::DisplayObject> mImg9_bg;
    std::shared_ptr<engine::display::Image> mImg_titleGrainL;
    std::shared_ptr<engine::display::Image> mImg_titleGrainR;
    std::shared_ptr<lattice::display::Scale3Image> mImg3_title;
    std::shared_ptr<engine::display::Quad> mMaskBg;
    std::optional<std::string> mARes;
    std::shared_ptr<engine::display::Sprite> mASpr;
    std::shared_ptr<engine::display::Image> mAImg;
    std::shared_ptr<engine::animation::Juggler> mJuggler_clip;
    int _btnNum = 0;
    int _minW = 480;

    // The message renderer and the title label (null until made); the plain form's title renderer.
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> messageRenderer() const { return mTxt_info; }
    std::shared_ptr<element::ZAV_TextField> titleLabel() const { return mTxt_title; }
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> plainTitle() const { return mTxt_plainTitle; }
    // True once the dialog has been laid out around its message.
    bool laidOut() const noexcept { return mLaidOut; }
    // True in the full form and the tip form; false in the plain form and before the build.
    bool framed() const noexcept { return mFramed; }
    bool isTip() const noexcept { return mIsTip; }
    // Buttons and no close button: only a button lets the dialog go (see the header).
    bool answeredByButtonsOnly() const override { return mButtonsOnly; }

    virtual void initializeHandler(engine::events::Event* e);
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* e);
    virtual void init();
    virtual void onENTER_FRAME_clip(engine::events::Event* e);
    // The plain form while the frame art is missing.
    virtual void backupUI();
    // "triggered" of every button: the named button's callback, then the close (see the header).
    virtual void onTRIGGERED_btns(engine::events::Event* e);
    // A dimming quad of `_w` x `_h` behind the dialog (the standard opening does not use it).
    virtual void setPopBg(double _w, double _h);
    // Drops the callbacks, argument lists and buttons (`mClose` stays).
    virtual void clear();

private:
    void readGroup();
    void addButtons(bool plain);
    void layoutFramed(double messageWidth, double messageHeight);
    void layoutPlain(double messageHeight);
    void setTouchClose(bool value);

    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_plainTitle;
    std::shared_ptr<engine::display::Quad> mPlainPlate;
    std::shared_ptr<element::ZAV_TextField> mTxt_title;
    bool mIsTip = false;
    bool mFramed = false;
    bool mLaidOut = false;
    bool mButtonsOnly = false;
    double mMinH = 180;
};

}  // namespace com::pelvan::game::ui::panel
