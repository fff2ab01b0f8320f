#pragma once
// A page of the game's web site in the native web view, framed by the game: the notice, the help
// page or a feature's help page. The frame (centred on the stage), its decorations, the title and
// the loading line are game widgets, and so is the close button under the view, so closing always
// works whatever the page shows. The view is placed in device pixels (design units times the
// stage ratios, plus the letterbox offset on x only) and loads the server address followed by
// the page path.
//
// One web view lives at a time, held in GlobalData::s_stageWebViewBase: made when the pop-up is
// built, cleared and dropped when it leaves the stage (the global is always empty afterwards).
//
// The self-contained form (the terms agreement's first time) lays a transparent quad over the
// whole stage under everything, so that no touch reaches the screen underneath, and has no
// decorations.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::display { class Image; class Quad; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelHelpNotice : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelHelpNotice";

    PanelHelpNotice(const std::string& _address, const std::string& _title);
    ~PanelHelpNotice() override;

    bool mTouch_self = false;
    std::string address;
    std::string title;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_close;
    std::shared_ptr<lattice::display::Scale9Image> mBg_img;
    std::shared_ptr<engine::display::Image> mBg_help_style_0;
    std::shared_ptr<engine::display::Image> mBg_help_style_1;
    std::shared_ptr<engine::display::Image> mBg_help_style_2;
    std::shared_ptr<engine::text::TextField> mBg_help_txt;
    std::shared_ptr<engine::text::TextField> mBg_loading_txt;
    std::shared_ptr<engine::text::TextField> mBg_address_txt;
    std::string pageUrl;   // the address the view was given
    std::shared_ptr<engine::display::Quad> mQuad_bg;
    double mBgHeight = 850;
    // The part of the frame height the web view leaves free.
    double mIE_height = 150;

    void initializeHandler(engine::events::Event* _event) override;
    // Builds the page from the fields as they are at the call.
    virtual void htmlFun();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // The frame's line of what became of the page (being opened in the browser, or not opened)
    // and, on a line of its own under it, the page's address to open it elsewhere (none for an
    // address the opener refuses).
    void showBrowserNotice(bool opened);

    // The view rectangle in device pixels for the frame's top-left corner `gx`, `gy` (stage units)
    // and the frame's size.
    static platform::geom::Rectangle viewRectangle(double gx, double gy, double frameW, double frameH, double freeH);
};

// The terms of use of the qv editions: the notice page on the terms page, labelled 95012, plus, in
// its first-time form, two check boxes that must both be ticked before the page's only button
// shows. The button closes the page and then runs the continuation once.
class PanelNoticeQv : public PanelHelpNotice {
public:
    static constexpr const char* CLASS_NAME = "PanelNoticeQv";

    PanelNoticeQv(const std::string& _address, const std::string& _title, bool _isFirst,
                  std::function<void()> _funciton);
    ~PanelNoticeQv() override;

    bool mIsFirst = false;
    std::shared_ptr<engine::display::Image> mOA_0;
    std::shared_ptr<engine::display::Image> mOB_0;
    std::shared_ptr<engine::display::Image> mOA_1;
    std::shared_ptr<engine::display::Image> mOB_1;
    std::shared_ptr<engine::text::TextField> mTxt_OA;
    std::shared_ptr<engine::text::TextField> mTxt_OB;
    std::function<void()> mFunNext;

    void initializeHandler(engine::events::Event* _event) override;
    // The button shows exactly while both boxes are ticked.
    void checkIsPass();
    bool isPassed() const;
    void onTOUCH_check(engine::events::Event* _event);
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
};

}  // namespace com::pelvan::game::ui::panel
