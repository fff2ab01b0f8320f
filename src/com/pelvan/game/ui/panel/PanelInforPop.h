#pragma once
// The information dialog: a long HTML text (rules, notices) in a scrolling box inside a large
// nine-slice frame, with a dark title between two ornaments, a decorative picture at the bottom and
// a close button in the top-right corner. It is built and laid out at once when it first reaches
// the stage (no entrance animation) and closes through the root's dialog queue (close button), or
// where the queue closes dialogs on its own (a touch outside it, the back key).
//
// The status flag (set_Status, read only while the dialog is built) adds the zone-boss picture 30
// units above the dialog's top edge.
//
// The frame, the title and the close button follow the stage's centre; the decoration, the text
// box and the status picture keep the places they were given when built (the box at (70, 60)).

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::display { class ScrollScreenForTxt; }

namespace com::pelvan::game::ui::panel {

class PanelInforPop : public screen::PanelBase {
public:
    PanelInforPop(std::string _title, std::string _info, double _bgW = 600, double _bgH = 490);
    ~PanelInforPop() override;

    // ---- Fields ----
    // (mImg_titleGrainL / R, mImg9_baseBg, mTxt_titile and mBtn_close are the base's.)
    // A renderer slot this dialog leaves empty.
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _info;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> mInfo;
    std::string mStr_title;
    std::string mStr_info;
    // A button-group slot: null from construction on and not used.
    platform::Value mFunCfg = platform::Value::null();
    double mBgW;
    double mBgH;
    bool mStatus = false;
    std::shared_ptr<engine::display::Image> mStatusBg;
    std::shared_ptr<engine::display::Image> mBg_style_1;

    // ---- Operations ----
    // "addedToStage": the base's handler, then setMsgPopPanelBg.
    void initializeHandler(engine::events::Event* _event) override;
    // "removedFromStage": disposes and removes the frame, title, ornaments and close button, and
    // forgets them; then the base's own handling.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // Builds the dialog: frame, decoration, title, ornaments, close button, text box and (with the
    // status flag) the status picture, then lays out.
    virtual void setMsgPopPanelBg();
    // Centres the frame on the stage width and places the title, ornaments and close button on it.
    virtual void layoutMsgPopPanelBaseUI();
    // "triggered" of the close button: the root closes the dialog shown.
    virtual void closePanel(engine::events::Event* _event);
    bool get_Status() const noexcept { return mStatus; }
    void set_Status(bool value) noexcept { mStatus = value; }
};

}  // namespace com::pelvan::game::ui::panel
