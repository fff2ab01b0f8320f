#pragma once
// The base of every screen and pop-up panel of the game. A panel is a lattice screen that builds
// its display tree once, on its first arrival on the stage (initializeHandler), is refreshed by
// the screen router through update, and cleans up its bars, frames, juggler, timer, message box
// and count widget every time it leaves the stage (onREMOVED_FROM_STAGE, then the base's own
// onREMOVED_FROM_STAGE_Timer).
//
// Listeners the base registers are bound to the most-derived implementation of its operations,
// so a subclass overrides the handler instead of registering its own.
//
// Display-object fields refer to children of the panel's tree: the tree disposes them; setting a
// field to null only forgets it.
//
// A listener the panel adds to anything outside its own tree (the event bus, the stage, a timer, a
// named tick) goes through subscriptions() (see LatticeControl): it ends when the panel leaves the
// stage, is disposed or is destroyed, in whatever order those come. So do callbacks wrapped with
// subscriptions().guard() (tweens, delayed calls).
//
// A pop-up panel keeps in mPop_currID the handle the pop-up layer gave it (-1 while it is not a
// pop-up) and closes itself through the root with it: a handle closes exactly this pop-up, -1
// closes every open pop-up.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lattice/controls/Screen.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "platform/Value.h"
#include "platform/geom/Point.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Quad;
class Sprite;
}  // namespace engine::display
namespace engine::events {
class Event;
class EnterFrameEvent;
class TouchEvent;
}  // namespace engine::events
namespace lattice::controls { class List; }
namespace lattice::display {
class Scale3Image;
class Scale9Image;
}  // namespace lattice::display
namespace platform::text { class TextFormat; }
namespace platform::utils { class Timer; }
namespace engine::textures { class Texture; }
namespace com::pelvan::display {
class TabBarLattice;
class TextFieldHtmlRenderer;
}  // namespace com::pelvan::display
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_IconText;
class ZAV_TextField;
class ZAV_TimeStatus;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::screen {

class PanelBase : public lattice::controls::Screen {
public:
    using EventCallback = std::function<void(engine::events::Event*)>;
    using Callback = std::function<void()>;
    using PageCallback = std::function<void(int)>;
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;
    using FormatPtr = std::shared_ptr<platform::text::TextFormat>;

    // The look of a bar's tabs: the skins of the normal, selected and disabled states (cut into a
    // horizontal three-slice picture at leftP and rightP), the tab's width and minimum height and
    // the label's text format in each state. A last-tab style uses only defaultSkin, leftP,
    // rightP, defaultTextFormat, minWidth and minHeight.
    struct TabStyle {
        TexturePtr defaultSkin, selectedSkin, disabledSkin;
        double leftP = 0, rightP = 0;
        double minWidth = 0, minHeight = 0;
        FormatPtr defaultTextFormat, selectedTextFormat, disabledTextFormat, selectedDisabledTextFormat;
    };

    // Fields nothing of the base reads.
    static constexpr double pop_top_y = 85;
    static constexpr double pop_bottom_h = 35;
    static inline double move_height = std::numeric_limits<double>::quiet_NaN();

    PanelBase();
    ~PanelBase() override;

    // ---- Fields ----
    std::shared_ptr<engine::display::Image> mImgBg;
    std::shared_ptr<lattice::display::Scale9Image> mImg9x9_bg;
    std::shared_ptr<element::ZAV_Button> mHeader;
    std::shared_ptr<element::ZAV_Button> mBtn_back;
    std::shared_ptr<element::ZAV_Button> mBtn_close;
    std::string mStatus_back;
    std::shared_ptr<engine::display::DisplayObjectContainer> mPop;
    std::shared_ptr<engine::display::Quad> mPopBg;
    std::shared_ptr<engine::display::Sprite> mDis_header;
    std::shared_ptr<element::ZAV_Button> mBtn_append;
    std::shared_ptr<lattice::controls::List> mList;
    std::shared_ptr<lattice::controls::List> mList_h;
    std::shared_ptr<lattice::controls::List> mList_v;
    std::shared_ptr<platform::utils::Timer> mTimer;
    bool isUpdate = false;
    // The list's items are in place and may slide out (read by outUI).
    bool isReady = false;
    // The router is to slide the list items out before it clears this screen.
    bool isOut = false;
    platform::Value mTimerArr = platform::Value::null();
    std::uint32_t mTimerArrIndex = 0;
    std::shared_ptr<element::ZAV_IconText> mPageNum;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _txt_num;
    std::shared_ptr<engine::display::Sprite> mTips;
    std::shared_ptr<engine::animation::Juggler> mJuggler;
    std::shared_ptr<engine::display::Sprite> mJugglerBox;
    std::shared_ptr<com::pelvan::display::TabBarLattice> mTabBar;
    std::shared_ptr<com::pelvan::display::TabBarLattice> mRadioBar;
    std::shared_ptr<engine::display::Image> mTabBarBg;
    std::int32_t mListStep = 0;
    std::int32_t tabBarSelectedIndex = -1;
    std::int32_t radioBarSelectedIndex = -1;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_baseBg;
    std::shared_ptr<lattice::display::Scale3Image> mImg3_title;
    std::shared_ptr<element::ZAV_TextField> mTxt_titile;
    std::shared_ptr<engine::display::Image> mImg_titleGrainL;
    std::shared_ptr<engine::display::Image> mImg_titleGrainR;
    std::shared_ptr<engine::display::Quad> mBg_quad;
    std::shared_ptr<element::ZAV_TimeStatus> mTimerStatus;
    PageCallback _nextFun;
    // The pop-up layer's handle of this panel; -1 while it is not shown as a pop-up.
    std::int32_t mPop_currID = -1;
    // The frame's size (setPopPanelBg, setPopInforBg); NaN without a frame.
    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
    // Stage position where the current touch began (page turning); unset before the first touch.
    std::shared_ptr<platform::geom::Point> _beginPoint;

    // ---- Operations, in slot order ----
    // 1. The build hook; the base only removes its own "addedToStage" listener, so the panel
    // builds once.
    virtual void initializeHandler(engine::events::Event* _event);
    // 2-4. Page turning by swipe.
    virtual void open_PageNext(PageCallback nextFun);
    virtual void close_PageNext();
    virtual void stage_Touch(engine::events::TouchEvent* e);
    // 5-12. Frames and info bars.
    virtual std::shared_ptr<lattice::display::Scale3Image> getImg3_info();
    virtual std::shared_ptr<lattice::display::Scale9Image> getImg9_info();
    virtual std::shared_ptr<engine::display::Image> getImg_headBg(std::int32_t _y = -10);
    virtual void setPopPanelBg(const std::string& _title = "", double _bgH = 730, double _bgW = 640,
                               bool _closeBtn = true);
    virtual void setPopInforBg(const std::string& _title = "", double _bgW = 730, double _bgH = 640,
                               bool _closeBtn = true);
    virtual void layoutPopInforUI();
    virtual void delPopPanelBg();
    virtual void layoutPopPanelBaseUI();
    // 13-14. Close this pop-up through the root with mPop_currID.
    virtual void onCLOSE_PANEL_SELF(engine::events::Event* _event = nullptr);
    virtual void onTRIGGERED_closePanel(engine::events::Event* _event);
    // 15. Refresh hook called by the router for the panel's routed events.
    virtual void update();
    // 16. Slides the list items out, then calls _function once.
    virtual void outUI(Callback _function);
    // 17. Sets touchable on the direct children the panel has now.
    virtual void mouseChildren(bool _b = false);
    // 18. The panel's own removal handling; the base stops page turning.
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* _event);
    // 19-20. Header button hooks.
    virtual void onBTN_NAME_BACK();
    virtual void onBTN_NAME_APPEND();
    // 21-28. Tab and radio bars.
    virtual void setTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE = nullptr,
                           EventCallback _onCREATION_COMPLETE = nullptr, double _w = 117, double _h = 60,
                           const std::shared_ptr<const TabStyle>& _last = nullptr);
    virtual void setSmallTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE = nullptr,
                                EventCallback _onCREATION_COMPLETE = nullptr, double _w = 115, double _h = 55,
                                double _fz = 20, const std::shared_ptr<const TabStyle>& _last = nullptr);
    virtual void setEliteTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE = nullptr,
                                EventCallback _onCREATION_COMPLETE = nullptr, double _w = 115, double _h = 55,
                                double _fz = 20, bool _last = false);
    virtual void setRadioBar(const platform::Value& _tabObjs, EventCallback _onCHANGE = nullptr,
                             EventCallback _onCREATION_COMPLETE = nullptr, double w = 95.2, double h = 40);
    virtual std::shared_ptr<com::pelvan::display::TabBarLattice> setTabBarBaseFun(
        const platform::Value& _tabObjs, EventCallback _onCHANGE, EventCallback _onCREATION_COMPLETE,
        const TabStyle& _9Img, std::int32_t type);
    virtual void check_typeFun(const std::string& _title = "");
    virtual void clearTabBarBaseFun();
    virtual void clearRadioBarBaseFun();
    // 29-32. Background, in-screen overlay and dimming backdrop.
    virtual void setBg(const std::string& _bg, bool _touchable = false);
    virtual void openPop(std::shared_ptr<engine::display::DisplayObjectContainer> _dis, bool _isHeaderDown = false);
    virtual void closePop();
    virtual void setPopBg(double _w, double _h);
    // 33-38. List filling.
    virtual void setListHData(const std::shared_ptr<lattice::controls::List>& _list, const platform::Value& _arr,
                              lattice::controls::renderers::ItemRendererType _class, bool _isNum = true,
                              double _step = -1);
    virtual void setListTimer(const std::shared_ptr<lattice::controls::List>& _list, const platform::Value& _arr,
                              lattice::controls::renderers::ItemRendererType _class, bool _isNum = true,
                              double _step = -1);
    virtual void onTIMER_COMPLETE(engine::events::Event* _event);
    virtual void onREMOVED_FROM_STAGE_Timer(engine::events::Event* _event);
    virtual void delTimer();
    virtual void processNext(engine::events::Event* _event = nullptr);
    // 39. Touches on the dimming backdrop end here.
    virtual void onTOUCH_Bg(engine::events::TouchEvent* _event);
    // 40-45. Count widget and message box.
    virtual void setPageNum();
    virtual void setPageNumXY(const std::string& text = "", const platform::Value& _cfg = platform::Value::null(),
                              std::int32_t _x = 0, std::int32_t _y = 0);
    virtual void setPageColorNumXY(const std::string& text = "",
                                   const platform::Value& _cfg = platform::Value::null(), std::int32_t _x = 0,
                                   std::int32_t _y = 0);
    virtual void delPageNum();
    virtual void setTips(const std::string& _str);
    virtual void delTips();
    // 46-49. The panel's own clip juggler.
    virtual void setJuggler();
    virtual void onENTER_FRAME_juggler(engine::events::EnterFrameEvent* _event);
    virtual void setJuggler_clipA(engine::display::DisplayObject* _rulers);
    virtual void delJuggler();
    // 50. Forgets the header and overlay references (nothing is removed or disposed).
    virtual void clear();
    // 51. Hook; nothing calls it.
    virtual void clearAndDispose();

    // Marks the panel disposed (see isDisposed), then disposes it as a screen.
    void dispose() override;
    // The screen's properties plus the frame's size fields "_width" and "_height", which the pop-up
    // layer reads to grow a pop-up around its frame's centre.
    const engine::utils::PropertyTable& propertyTable() const override;
    // True once the panel was disposed: the router drops routed updates for it.
    bool isDisposed() const noexcept { return mDisposed; }

private:
    void endSubscriptionsOnRemoval(engine::events::Event* event);
    void onTabBarChange(engine::events::Event* event, const EventCallback& onChange, std::int32_t type);

    bool mDisposed = false;
    std::uint64_t mTimerListener = 0;
    std::uint64_t mTimerCompleteListener = 0;
};

}  // namespace com::pelvan::game::ui::screen
