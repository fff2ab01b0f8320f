/*
 * Gives the game's screens their common life cycle and widgets: list filling, tab bars, pop-up
 * frames, swipe paging, a clip juggler, a message box and a hero count. A panel builds itself when
 * it is added to the stage, and its removal frees these shared parts through listeners set in the
 * constructor. The widgets follow one pattern: a set method builds and stores one, a matching del
 * or clear method removes it and nulls the member, and many set methods call the latter first so
 * they can be repeated. Tab bars report through onTabBarChange, which filters out repeats.
 */
#include "com/pelvan/game/ui/screen/PanelBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/ISlideOutItem.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/List.h"
#include "lattice/controls/text/TextFieldTextRenderer.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/textures/Scale3Textures.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/Boxed.h"
#include "platform/errors/ArgumentError.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Random.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;

// The handlers are named through PanelBase but are virtual, so a subclass's override is what runs.
// Removal has separate listeners for the subclass's teardown, the shared widgets and the
// subscriptions, so an override that does not call its base still gets the last two.
PanelBase::PanelBase() {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &PanelBase::onREMOVED_FROM_STAGE));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &PanelBase::onREMOVED_FROM_STAGE_Timer));
    // The panel's tree is torn down when it leaves the stage, and so are its subscriptions.
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &PanelBase::endSubscriptionsOnRemoval));
}

void PanelBase::endSubscriptionsOnRemoval(Event*) { endSubscriptions(); }

PanelBase::~PanelBase() {
    // A panel destroyed without having left the stage has not run its removal handlers, so the
    // subscriptions and the timer are ended here as well. The timer could otherwise call into a
    // destroyed panel.
    endSubscriptions();
    if (mTimer) {
        mTimer->stop();
        if (mTimerListener) mTimer->removeEventListener(mTimerListener);
        if (mTimerCompleteListener) mTimer->removeEventListener(mTimerCompleteListener);
    }
}

void PanelBase::dispose() {
    // The flag is set before the base disposes the tree, so code that runs during the disposal
    // already sees it.
    mDisposed = true;
    Screen::dispose();
}

const engine::utils::PropertyTable& PanelBase::propertyTable() const {
    // Makes _width and _height reachable by name on top of Screen's properties. The table is built
    // at the first call and shared by all panels, which is why the accessors take the panel as an
    // argument. The qualified Screen:: call matters: a plain propertyTable() would come back to
    // this method.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&Screen::propertyTable())
            .add<PanelBase>("_width", [](PanelBase& p) { return p._width; },
                            [](PanelBase& p, double v) { p._width = v; })
            .add<PanelBase>("_height", [](PanelBase& p) { return p._height; },
                            [](PanelBase& p, double v) { p._height = v; });
    return table;
}

// ---- Life cycle ----

void PanelBase::initializeHandler(Event*) {
    // Building is meant to happen once per panel. An override that does not call this has to
    // remove the listener itself, with the same method pointer, as PanelAvatarSell does.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
}

void PanelBase::update() {}

// Paging is closed here and not in the timer handler below, so an override on a screen that uses
// open_PageNext has to call the base to lose the touch listener.
void PanelBase::onREMOVED_FROM_STAGE(Event*) { close_PageNext(); }

void PanelBase::onREMOVED_FROM_STAGE_Timer(Event*) {
    // Runs for panels that built none of these parts too, so each of the methods called here has
    // to cope with a member that is null.
    clearRadioBarBaseFun();
    clearTabBarBaseFun();
    delPopPanelBg();
    delJuggler();
    delTimer();
    delTips();
    delPageNum();
}

void PanelBase::onBTN_NAME_BACK() {}
void PanelBase::onBTN_NAME_APPEND() {}
void PanelBase::onTOUCH_Bg(TouchEvent*) {}
void PanelBase::clearAndDispose() {}

void PanelBase::clear() {
    forget(mImgBg, mHeader, mBtn_back, mPop, mPopBg, mDis_header);
    mStatus_back.clear();
}

void PanelBase::mouseChildren(bool _b) {
    // Switches the direct children one by one and leaves the panel's own flag alone; a child added
    // afterwards keeps its own setting.
    for (const auto& child : children()) child->setTouchable(_b);
}

// ---- Closing ----

void PanelBase::onCLOSE_PANEL_SELF(Event*) { PanelPopHost::close(mPop_currID); }

// The close button of both pop-up frames ends here. The panel does not remove itself but asks the
// host to close the pop-up whose id it carries.
void PanelBase::onTRIGGERED_closePanel(Event*) { PanelPopHost::close(mPop_currID); }

// ---- Slide-out ----

void PanelBase::outUI(Callback _function) {
    // The caller's callback runs on each path out of this method: at once when there is nothing to
    // slide, otherwise after the wait below. An empty callback is allowed.
    auto completion = [_function] {
        if (_function) _function();
    };
    isOut = false;
    if (!GlobalData::s_currentGuide.empty()) {
        // While a guide runs the slide is skipped, and since isReady is dropped, a later call
        // completes at once too unless something sets it again.
        isReady = false;
        completion();
        return;
    }
    if (!isReady) {
        completion();
        return;
    }
    // No list, no rendered row or no juggler means nothing to wait for, and the caller must still
    // be told, or it would wait for ever to switch screens.
    const auto viewPort = mList ? mList->dataViewPort() : nullptr;
    auto* juggler = global::gameJuggler();
    if (!viewPort || viewPort->numChildren() == 0 || !juggler) {
        completion();
        return;
    }
    const int count = viewPort->numChildren();
    for (int i = 0; i < count; ++i) {
        // The view port holds just the rendered rows, and a row that does not implement the
        // interface is passed over.
        if (auto* item = dynamic_cast<ISlideOutItem*>(viewPort->getChildAt(i).get())) item->tweenXout(false, false);
    }
    // shared_from_this needs the panel to be owned by a shared_ptr, so a panel on the stack cannot
    // slide out.
    const platform::Value self(std::static_pointer_cast<engine::display::DisplayObject>(shared_from_this()));
    // A second call restarts the wait: the first tween is dropped together with its completion, so
    // the earlier callback does not run.
    juggler->removeTweens(self);
    // The tween animates no property; it serves as a 0.2 second delay that gives the rows time to
    // leave.
    auto tween = std::make_shared<engine::animation::Tween>(self, 0.2);
    tween->setOnComplete(engine::utils::Callback(std::function<void()>(completion)));
    juggler->add(tween);
}

// ---- Page turning ----

void PanelBase::open_PageNext(PageCallback nextFun) {
    // A further call replaces the callback, which gets -1 or 1 as the direction of the swipe.
    _nextFun = std::move(nextFun);
    addEventListener(TouchEvent::TOUCH, listen(this, &PanelBase::stage_Touch));
}

void PanelBase::close_PageNext() { removeEventListener(TouchEvent::TOUCH, listen(this, &PanelBase::stage_Touch)); }

void PanelBase::stage_Touch(TouchEvent* e) {
    // Without a touch on this panel in the event there is nothing to measure.
    auto touch = e ? e->getTouch(this) : nullptr;
    if (!touch) return;
    if (touch->phase() == TouchPhase::BEGAN) {
        _beginPoint = std::make_shared<platform::geom::Point>(touch->globalX(), touch->globalY());
    } else if (touch->phase() == TouchPhase::ENDED) {
        // An end without a recorded start, for instance when the finger went down before paging
        // was opened, is ignored.
        if (!_beginPoint) return;
        const auto& rect = com::pelvan::global::GlobalConfig::PAGE_NEXT_RECT;
        const double dy = std::abs(_beginPoint->y - touch->globalY());
        // The horizontal distance keeps its sign while the vertical one does not. If the width
        // were 100, a finger going from x 400 to 250 would give 150 and call back with -1, and
        // going from 250 to 400 would give -150 and call back with 1.
        const double dx = _beginPoint->x - touch->globalX();
        // A swipe that drifts too far up or down is taken as scrolling and turns no page. A
        // distance of exactly the width does not turn one either, as both comparisons below are
        // strict.
        if (dy > rect.height) return;
        if (dx > rect.width) {
            if (_nextFun) _nextFun(-1);
        } else if (dx < -rect.width) {
            if (_nextFun) _nextFun(1);
        }
    }
}


// ---- List filling ----

void PanelBase::setListHData(const std::shared_ptr<lattice::controls::List>& _list, const platform::Value& _arr,
                             lattice::controls::renderers::ItemRendererType _class, bool, double _step) {
    // Fills the list it is given and leaves mList and the timer alone, unlike setListTimer. The
    // renderer type is set before the data so the new rows are built by the right class.
    if (!_list) return;
    _list->setItemRendererType(_class);
    if (const auto& collection = _list->dataProvider()) collection->setData(_arr);
    // A step of 0 scrolls back to the first row here; -1 keeps the position.
    if (_step > -1) _list->scrollToDisplayIndex(static_cast<std::int32_t>(_step), 0);
}

void PanelBase::setListTimer(const std::shared_ptr<lattice::controls::List>&, const platform::Value& _arr,
                             lattice::controls::renderers::ItemRendererType _class, bool _isNum, double _step) {
    // A batched filling still under way has to stop first, or its next tick would append old
    // entries to the new data.
    delTimer();
    // The rows go to the member mList, whichever list is passed in, and they go in all at once.
    // Without a list the call still refreshes the count.
    if (mList) {
        mListStep = platform::ToInt32(_step);
        mList->setItemRendererType(_class);
        if (const auto& collection = mList->dataProvider()) collection->setData(_arr);
        // Here 0 does not scroll, in contrast to setListHData. The step is cleared once used, so
        // that processNext does not scroll a second time.
        if (mListStep > 0) {
            mList->scrollToDisplayIndex(mListStep, 0);
            mListStep = 0;
        }
    }
    if (_isNum) {
        setPageNum();
        // The zero for the height asks for the default place at the bottom of the centre area.
        setPageNumXY("", platform::Value::null(), 0, 0);
    }
}

void PanelBase::delTimer() {
    // The listeners are taken off by the ids kept when they were added; 0 stands for none.
    // Everything is reset, so a repeated call does nothing more.
    if (mTimer) {
        mTimer->stop();
        if (mTimerListener) mTimer->removeEventListener(mTimerListener);
        if (mTimerCompleteListener) mTimer->removeEventListener(mTimerCompleteListener);
    }
    mTimerListener = 0;
    mTimerCompleteListener = 0;
    mTimer = nullptr;
    mTimerArr = platform::Value::null();
    mTimerArrIndex = 0;
}

void PanelBase::onTIMER_COMPLETE(Event*) { delTimer(); }

void PanelBase::processNext(Event*) {
    if (!mList) return;
    const auto collection = mList->dataProvider();
    const std::uint32_t i = mTimerArrIndex;
    // The difference is taken in doubles because the index is unsigned, and a subtraction below
    // zero would wrap to a huge count.
    const double remaining = static_cast<double>(mTimerArr.length()) - static_cast<double>(mTimerArrIndex);
    // At most five entries go in per tick. An array of 12 is added as 5, 5 and 2, and the fourth
    // tick finds nothing remaining and finishes.
    const std::uint32_t step = remaining >= 5 ? 5u : (remaining > 0 ? static_cast<std::uint32_t>(remaining) : 0u);
    mTimerArrIndex += step;
    for (std::uint32_t k = i; k < mTimerArrIndex; ++k) {
        const platform::Value item = mTimerArr.isArray() ? mTimerArr.at(k) : platform::Value::null();
        // A hole in the array becomes a null row, so the row numbers still match the array's
        // indices.
        if (collection) collection->addItem(item.isUndefined() ? platform::Value::null() : item);
    }
    if (remaining <= 0) {
        // The scroll waits until all the rows are in, since the target row may belong to the last
        // batch.
        if (mListStep > 0) {
            mList->scrollToDisplayIndex(mListStep, 0);
            mListStep = 0;
        }
        delTimer();
    }
}

// ---- Clip juggler ----

void PanelBase::setJuggler() {
    // One juggler and one box exist at a time; calling again discards the clips that were running.
    delJuggler();
    mJuggler = std::make_shared<engine::animation::Juggler>();
    // The panel advances this juggler from its own frame event, so the clips run apart from the
    // game's shared juggler and stop with the panel.
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelBase::onENTER_FRAME_juggler));
    mJugglerBox = std::make_shared<engine::display::Sprite>();
    // The box lies over the panel's content and would otherwise take the touches meant for the
    // buttons beneath it.
    mJugglerBox->setTouchable(false);
    addChild(mJugglerBox);
}

void PanelBase::onENTER_FRAME_juggler(engine::events::EnterFrameEvent* _event) {
    if (mJuggler && _event) mJuggler->advanceTime(_event->passedTime());
}

void PanelBase::delJuggler() {
    // Purging comes before the box is emptied, so no tween or clip is advanced after its display
    // object is gone.
    if (mJuggler) mJuggler->purge();
    if (hasEventListener(Event::ENTER_FRAME))
        removeEventListener(Event::ENTER_FRAME, listen(this, &PanelBase::onENTER_FRAME_juggler));
    mJuggler = nullptr;
    if (mJugglerBox) {
        utils::EngineTools::removeChildrenClear(mJugglerBox.get(), true, true);
        mJugglerBox->removeFromParent(true);
    }
    mJugglerBox = nullptr;
}

// ---- Background, overlay and backdrop ----

void PanelBase::setPopBg(double _w, double _h) {
    if (mPopBg) {
        mPopBg->removeFromParent(true);
        mPopBg = nullptr;
    }
    // A small quad is stretched to the wanted size and put behind everything else in the panel. It
    // takes touches and passes them to onTOUCH_Bg, which does nothing in this class.
    mPopBg = std::make_shared<engine::display::Quad>(2, 2, 0x111111, true);
    mPopBg->setWidth(_w);
    mPopBg->setHeight(_h);
    mPopBg->setAlpha(0.75);
    addChildAt(mPopBg, 0);
    mPopBg->addEventListener(TouchEvent::TOUCH, listen(this, &PanelBase::onTOUCH_Bg));
}

void PanelBase::openPop(std::shared_ptr<engine::display::DisplayObjectContainer> _dis, bool _isHeaderDown) {
    // The pop-up shown before is emptied and disposed, so the container handed in must not be the
    // one already open.
    closePop();
    mPop = std::move(_dis);
    // Without _isHeaderDown the pop-up is just remembered for closePop, and the caller adds it to
    // the display itself.
    if (_isHeaderDown && mPop) {
        // The header is moved to the top and the pop-up inserted right below it. With five
        // children the header goes to index 4, the pop-up is added at 4, and the header ends at 5,
        // still in front.
        if (mDis_header) setChildIndex(mDis_header, numChildren() - 1);
        addChildAt(mPop, std::max(0, numChildren() - 1));
    }
}

void PanelBase::closePop() {
    if (mPop) {
        utils::EngineTools::removeChildrenClear(mPop.get(), true, true);
        mPop->removeFromParent(true);
    }
    mPop = nullptr;
}


// ---- Tab and radio bars ----

namespace {

using lattice::controls::ToggleButton;
using Style = PanelBase::TabStyle;

PanelBase::FormatPtr tabFormat(double size, std::uint32_t color) {
    // Each call makes a new format object, so changing one caption's format leaves the others
    // alone.
    return std::make_shared<platform::text::TextFormat>(com::pelvan::global::GlobalConfig::FONT_1, size, color);
}

platform::Value formatValue(const PanelBase::FormatPtr& format) {
    // The box lets a native format pointer travel as a Value, which is what the property proxies
    // accept.
    return platform::Value(std::make_shared<platform::Boxed<PanelBase::FormatPtr>>(format));
}

// A horizontal three-slice picture of the texture, or null when the art has no such picture.
std::shared_ptr<engine::display::DisplayObject> slicedSkin(const PanelBase::TexturePtr& texture, double leftP,
                                                           double rightP) {
    if (!texture) return nullptr;
    return std::make_shared<lattice::display::Scale3Image>(
        lattice::textures::Scale3Textures(texture, leftP, rightP, lattice::textures::Scale3Textures::DIRECTION_HORIZONTAL),
        1);
}

std::shared_ptr<engine::display::DisplayObject> plainSkin(const std::string& name) {
    auto texture = global::GlobalFunction::getTexture(name);
    if (!texture) return nullptr;
    return std::make_shared<engine::display::Image>(texture);
}

void setLabelFormat(const std::shared_ptr<lattice::core::PropertyProxy>& proxy, const PanelBase::FormatPtr& format) {
    if (proxy) proxy->setProperty("textFormat", formatValue(format));
}

// The tab captions carry the platform's text formats, which only the text-field renderer reads (the
// lattice's default bitmap-font renderer would ignore them and draw its small built-in font).
std::shared_ptr<ToggleButton> newTab() {
    auto tab = std::make_shared<ToggleButton>();
    tab->setLabelFactory([] { return std::make_shared<lattice::controls::text::TextFieldTextRenderer>(); });
    return tab;
}

std::shared_ptr<ToggleButton> makeTab(const Style& style) {
    // Runs once per tab. The textures are shared between tabs, but each tab needs pictures of its
    // own because a display object can have just one parent.
    auto tab = newTab();
    tab->setDefaultSkin(slicedSkin(style.defaultSkin, style.leftP, style.rightP));
    tab->setDefaultSelectedSkin(slicedSkin(style.selectedSkin, style.leftP, style.rightP));
    // Without art for the disabled state both disabled skins stay unset. With it, two separate
    // pictures are made from the same texture.
    if (style.disabledSkin) {
        tab->setDisabledSkin(slicedSkin(style.disabledSkin, style.leftP, style.rightP));
        tab->setSelectedDisabledSkin(slicedSkin(style.disabledSkin, style.leftP, style.rightP));
    }
    setLabelFormat(tab->defaultLabelProperties(), style.defaultTextFormat);
    setLabelFormat(tab->defaultSelectedLabelProperties(), style.selectedTextFormat);
    setLabelFormat(tab->disabledLabelProperties(), style.disabledTextFormat);
    setLabelFormat(tab->selectedDisabledLabelProperties(), style.selectedDisabledTextFormat);
    tab->setMinWidth(style.minWidth);
    // Equal minimum and maximum width keep the tabs the same size whatever their captions.
    tab->setMaxWidth(style.minWidth);
    tab->setMinHeight(style.minHeight);
    return tab;
}

std::shared_ptr<ToggleButton> makeLastTab(const Style& last) {
    // The last tab gets one skin and one format for its normal state and no maximum width, so it
    // can grow with its caption.
    auto tab = newTab();
    tab->setDefaultSkin(slicedSkin(last.defaultSkin, last.leftP, last.rightP));
    setLabelFormat(tab->defaultLabelProperties(), last.defaultTextFormat);
    tab->setMinWidth(last.minWidth);
    tab->setMinHeight(last.minHeight);
    return tab;
}

Style barStyle(const char* normal, const char* selected, const char* disabled, double leftP, double rightP,
               double w, double h) {
    Style style;
    // A name without a texture leaves that skin null, and the tab is then drawn without it; no
    // error is raised.
    style.defaultSkin = global::GlobalFunction::getTexture(normal);
    style.selectedSkin = global::GlobalFunction::getTexture(selected);
    style.disabledSkin = global::GlobalFunction::getTexture(disabled);
    style.leftP = leftP;
    style.rightP = rightP;
    style.minWidth = w;
    style.minHeight = h;
    return style;
}

void setFormats(Style& style, double size, std::uint32_t normal, std::uint32_t selected, std::uint32_t disabled,
                std::uint32_t selectedDisabled, double selectedDisabledSize) {
    // The colours follow the states normal, selected, disabled, and selected while disabled; the
    // last one has a size of its own because the radio bar passes a different one.
    style.defaultTextFormat = tabFormat(size, normal);
    style.selectedTextFormat = tabFormat(size, selected);
    style.disabledTextFormat = tabFormat(size, disabled);
    style.selectedDisabledTextFormat = tabFormat(selectedDisabledSize, selectedDisabled);
}

}  // namespace

void PanelBase::setTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE, EventCallback _onCREATION_COMPLETE,
                          double _w, double _h, const std::shared_ptr<const TabStyle>& _last) {
    // The bar replaces the member without removing an earlier one, which would stay a child of the
    // panel. A screen that changes its bar has to call clearTabBarBaseFun first.
    Style style = barStyle("UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000",
                           32, 74, _w, _h);
    const double size = global::GlobalFunction::getPF_Size(25);
    setFormats(style, size, 0x171717, 0xFFFFFF, 0x666666, 0x666666, size);
    mTabBar = setTabBarBaseFun(_tabObjs, std::move(_onCHANGE), std::move(_onCREATION_COMPLETE), style, 0);
    if (_last) {
        // The factory runs after this method has returned, so it holds the style by shared pointer
        // and not by reference.
        auto last = _last;
        mTabBar->setLastTabFactory([last] { return makeLastTab(*last); });
    }
    addChild(mTabBar);
}

void PanelBase::setSmallTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE,
                               EventCallback _onCREATION_COMPLETE, double _w, double _h, double _fz,
                               const std::shared_ptr<const TabStyle>& _last) {
    Style style = barStyle("UI_small_tab_defaultSkin_0_0000", "UI_small_tab_selectedSkin_0_0000",
                           "UI_small_tab_disabledSkin_0_0000", 32, 50, _w, _h);
    setFormats(style, _fz, 0x171717, 0xFFFFFF, 0x171717, 0x666666, _fz);
    mTabBar = setTabBarBaseFun(_tabObjs, std::move(_onCHANGE), std::move(_onCREATION_COMPLETE), style, 0);
    mTabBar->setGap(2);
    if (_last) {
        auto last = _last;
        mTabBar->setLastTabFactory([last] { return makeLastTab(*last); });
    }
    addChild(mTabBar);
}

void PanelBase::setEliteTabBar(const platform::Value& _tabObjs, EventCallback _onCHANGE,
                               EventCallback _onCREATION_COMPLETE, double _w, double _h, double _fz, bool _last) {
    Style style = barStyle("UI_elite_btn_0000", "UI_elite_btn_0001", "UI_elite_btn_0003", 32, 50, _w, _h);
    setFormats(style, _fz, 0x171717, 0xFFFFFF, 0x171717, 0x666666, _fz);
    mTabBar = setTabBarBaseFun(_tabObjs, std::move(_onCHANGE), std::move(_onCREATION_COMPLETE), style, 0);
    mTabBar->setGap(2);
    if (_last) {
        // For the elite bar the last tab keeps the other tabs' text formats but uses whole
        // pictures in place of sliced ones, with different art for the selected state. The styles
        // are copied in because the factory is called later.
        const Style formats = style;
        mTabBar->setLastTabFactory([formats, _w, _h] {
            auto tab = newTab();
            tab->setDefaultSkin(plainSkin("UI_elite_btn_0000"));
            tab->setDefaultSelectedSkin(plainSkin("UI_elite_btn_0002"));
            tab->setDisabledSkin(plainSkin("UI_elite_btn_0003"));
            tab->setSelectedDisabledSkin(plainSkin("UI_elite_btn_0003"));
            setLabelFormat(tab->defaultLabelProperties(), formats.defaultTextFormat);
            setLabelFormat(tab->defaultSelectedLabelProperties(), formats.selectedTextFormat);
            setLabelFormat(tab->disabledLabelProperties(), formats.disabledTextFormat);
            setLabelFormat(tab->selectedDisabledLabelProperties(), formats.selectedDisabledTextFormat);
            tab->setMinWidth(_w);
            tab->setMaxWidth(_w);
            tab->setMinHeight(_h);
            return tab;
        });
    }
    addChild(mTabBar);
}

void PanelBase::setRadioBar(const platform::Value& _tabObjs, EventCallback _onCHANGE,
                            EventCallback _onCREATION_COMPLETE, double w, double h) {
    Style style = barStyle("UI_tab_radio_0000", "UI_tab_radio_0001", "UI_tab_radio_0002", 20, 20, w, h);
    setFormats(style, global::GlobalFunction::getPF_Size(22), 0xFFFFFF, 0xFFFFFF, 0x999999, 0x999999, 22);
    // Type 1 ties the bar to mRadioBar and radioBarSelectedIndex, so a panel can show a radio bar
    // and a tab bar together without mixing up their selections.
    mRadioBar = setTabBarBaseFun(_tabObjs, std::move(_onCHANGE), std::move(_onCREATION_COMPLETE), style, 1);
    addChild(mRadioBar);
}

std::shared_ptr<com::pelvan::display::TabBarLattice> PanelBase::setTabBarBaseFun(const platform::Value& _tabObjs,
                                                                                 EventCallback _onCHANGE,
                                                                                 EventCallback _onCREATION_COMPLETE,
                                                                                 const TabStyle& _9Img,
                                                                                 std::int32_t type) {
    // Builds the bar without storing it or adding it to the panel; the caller does both. A change
    // raised before the member is assigned finds no bar in onTabBarChange and is ignored.
    auto bar = std::make_shared<com::pelvan::display::TabBarLattice>();
    // Both handlers hold the panel without owning it: the bar is the panel's child and loses its
    // listeners when the panel clears it.
    bar->addEventListener(Event::CHANGE, listen([this, _onCHANGE, type](Event* event) {
        onTabBarChange(event, _onCHANGE, type);
    }));
    // The creation handler answers once. It stays registered until the bar goes away: a handler
    // that held itself in order to remove itself would keep itself alive for ever when the bar is
    // never created.
    auto fired = std::make_shared<bool>(false);
    bar->addEventListener(lattice::events::LatticeEventType::CREATION_COMPLETE,
                          listen([fired, _onCREATION_COMPLETE](Event* event) {
                              // The flag is shared, so it survives between events, and it is set
                              // before the callback runs so that an event raised inside the
                              // callback is not answered again.
                              if (*fired) return;
                              *fired = true;
                              if (_onCREATION_COMPLETE) _onCREATION_COMPLETE(event);
                          }));
    bar->setDataProvider(std::make_shared<lattice::data::ListCollection>(_tabObjs));
    // The style is copied because the reference ends with the caller's local variable, while the
    // factory goes on making tabs.
    const Style style = _9Img;
    bar->setTabFactory([style] { return makeTab(style); });
    return bar;
}

void PanelBase::onTabBarChange(Event* event, const EventCallback& onChange, std::int32_t type) {
    // With no handler the method stops before recording, so the stored index stays as it was.
    if (!onChange) return;
    auto& bar = type == 1 ? mRadioBar : mTabBar;
    std::int32_t& recorded = type == 1 ? radioBarSelectedIndex : tabBarSelectedIndex;
    if (!bar) return;
    // The handler runs while the recorded index still holds the old tab. With 0 recorded and tab 2
    // chosen it is called once and 2 is stored afterwards; another change event on tab 2 then does
    // nothing.
    if (recorded != bar->selectedIndex()) onChange(event);
    // The handler may have cleared or replaced the bar, so the member is looked at again before
    // its index is read.
    auto& barAfter = type == 1 ? mRadioBar : mTabBar;
    if (barAfter) recorded = barAfter->selectedIndex();
}

void PanelBase::check_typeFun(const std::string&) {}

void PanelBase::clearTabBarBaseFun() {
    if (mTabBar) {
        // The listeners refer to this panel and go first, so taking the bar down cannot call back
        // into it. The recorded index is kept: a new bar that selects that same index does not
        // call the change handler.
        mTabBar->removeEventListeners(Event::CHANGE);
        mTabBar->removeEventListeners(lattice::events::LatticeEventType::CREATION_COMPLETE);
        mTabBar->removeFromParent(true);
    }
    if (mTabBarBg) mTabBarBg->removeFromParent(true);
    mTabBar = nullptr;
    mTabBarBg = nullptr;
}

void PanelBase::clearRadioBarBaseFun() {
    if (mRadioBar) {
        mRadioBar->removeEventListeners(Event::CHANGE);
        mRadioBar->removeEventListeners(lattice::events::LatticeEventType::CREATION_COMPLETE);
        mRadioBar->removeFromParent(true);
    }
    mRadioBar = nullptr;
}


// ---- Pictures: info bars, header background, panel background ----

namespace {

PanelBase::TexturePtr pictureOf(const std::string& name) {
    auto texture = global::GlobalFunction::getTexture(name);
    // These pictures are required, so missing art throws here, whereas a tab simply goes without
    // its skin.
    if (!texture) throw platform::errors::ArgumentError("Texture cannot be null");
    return texture;
}

}  // namespace

std::shared_ptr<lattice::display::Scale3Image> PanelBase::getImg3_info() {
    return std::make_shared<lattice::display::Scale3Image>(
        lattice::textures::Scale3Textures(pictureOf("UI_bar_info_base_0000"), 12, 18,
                                          lattice::textures::Scale3Textures::DIRECTION_VERTICAL),
        1);
}

std::shared_ptr<lattice::display::Scale9Image> PanelBase::getImg9_info() {
    return global::GlobalFunction::createScale9Image("UI_bar_info_base_0000", 0, 0,
                                                     platform::geom::Rectangle(14, 14, 200, 14));
}

// The picture is given its height but not added to the panel; that is left to the caller.
std::shared_ptr<engine::display::Image> PanelBase::getImg_headBg(std::int32_t _y) {
    auto image = global::GlobalFunction::createImage("UI_bg_0_0000");
    image->setY(_y);
    return image;
}

void PanelBase::setBg(const std::string& _bg, bool _touchable) {
    mImgBg = global::GlobalFunction::createImage(_bg);
    mImgBg->setTouchable(_touchable);
    // Index 0 puts the picture behind all that the panel already shows.
    addChildAt(mImgBg, 0);
}

// ---- Message box ----

void PanelBase::setTips(const std::string& _str) {
    // One message is shown at a time, so a new one takes the place of the old.
    delTips();
    mTips = std::make_shared<engine::display::Sprite>();
    addChild(mTips);
    mTips->addChild(global::GlobalTextStyle::getTextField(_str, 20, 0xFFFFFF, "center",
                                                          static_cast<int>(GlobalData::s_mStageWidth), 35));
    // The height is read after the text is in, since an empty sprite measures 0. With a centre
    // area of 800 and a box of 35 the message sits at (800 - 35) / 2 + 40 = 422.5.
    mTips->setY((static_cast<double>(GlobalData::s_center_height) - mTips->height()) / 2 + 40);
}

void PanelBase::delTips() {
    if (mTips) {
        utils::EngineTools::removeChildrenClear(mTips.get(), true, true);
        mTips->removeFromParent(true);
    }
    mTips = nullptr;
}

// ---- Clip decoration ----

void PanelBase::setJuggler_clipA(engine::display::DisplayObject* _rulers) {
    // Sets up the juggler and its box first, because the clips go into both. Without a ruler
    // object the panel is left with an empty box.
    setJuggler();
    if (!_rulers) return;
    // All heights below hang on this value, half of what the ruler lacks of 960 above the ruler's
    // own y. A ruler at y 100 with height 860 gives 100 - 50 = 50, which puts the outer fires at
    // 562.
    const int top = static_cast<int>(_rulers->y() - std::trunc((960 - _rulers->height()) * 0.5));
    const int left = 0;
    struct Clip {
        const char* prefix;
        int x, y;
        double scale;  // the fires' final size; 0 for the gems
    };
    // The fires come in two mirrored pairs, at x 171 and 472 and, 51 further in and 15 higher, at
    // 222 and 421.
    const int ax = left + 171, ay = top + 512;
    const int bx = left + 472;
    const int cx = ax + 51, cy = ay - 15;
    const int ey = ay - 13;
    const Clip clips[] = {
        {"UI_movieClip_fire_", ax, ay, 2},       {"UI_movieClip_fire_", bx, ay, 2},
        {"UI_movieClip_fire_", cx, cy, 1.7},     {"UI_movieClip_fire_", bx - 51, cy, 1.7},
        {"UI_movieClip_gem_", left + 108, ey, 0}, {"UI_movieClip_gem_", left + 532, ey, 0},
    };
    std::shared_ptr<engine::display::MovieClip> last;
    for (const auto& c : clips) {
        auto clip = map::EffectLayer::newMc(c.prefix, c.x, c.y, 10, false);
        // Stored before the null check on purpose of the final flip: if the right-hand gem cannot
        // be made, this is null and no other clip is flipped in its place.
        last = clip;
        if (!clip) continue;
        mJugglerBox->addChild(clip);
        mJuggler->add(clip);
        // Gems appear at double size straight away and skip the growing animation.
        if (c.scale == 0) {
            clip->setScaleY(2);
            clip->setScaleX(2);
            continue;
        }
        // Fires start at size zero and grow over half a second. A random delay of up to 0.2
        // seconds and a random mirroring keep them from looking alike.
        clip->setScaleY(0);
        clip->setScaleX(0);
        auto tween = std::make_shared<engine::animation::Tween>(
            platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(clip)), 0.5, "easeInOutBack");
        tween->setDelay(platform::utils::randomNumber() * 0.2);
        tween->animate("scaleX", platform::utils::randomNumber() > 0.5 ? c.scale : -c.scale);
        tween->animate("scaleY", c.scale);
        // The tween runs on the panel's juggler, so delJuggler drops it together with its clip.
        mJuggler->add(tween);
    }
    // The last entry of the table is the right-hand gem; its scale goes from 2 to -2 so that it
    // mirrors the left one.
    if (last) last->setScaleX(-last->scaleX());
}


// ---- Pop-up frames ----

void PanelBase::setPopPanelBg(const std::string& _title, double _bgH, double _bgW, bool _closeBtn) {
    using global::GlobalFunction;
    // Height comes before width in this method's parameters, while setPopInforBg takes width
    // first. The order of the addChild calls decides what lies in front: board, ornaments, title
    // bar, title, close button.
    mImg9_baseBg = GlobalFunction::createScale9Image("UI_bg_9slice_1_0000", static_cast<int>(_bgW),
                                                     static_cast<int>(_bgH), platform::geom::Rectangle(83, 94, 88, 100));
    addChild(mImg9_baseBg);
    _width = _bgW;
    _height = _bgH;
    mImg_titleGrainL = GlobalFunction::createImage("UI_bg_9slice_2_0000");
    mImg_titleGrainR = GlobalFunction::createImage("UI_bg_9slice_2_0000");
    // The right ornament is the left picture flipped. It now extends to the left of its x, which
    // is why the layout places it by its right edge.
    mImg_titleGrainR->setScaleX(-1);
    addChild(mImg_titleGrainL);
    addChild(mImg_titleGrainR);
    mImg3_title = GlobalFunction::createScale3Image("UI_bg_9slice_3_0000", 90, 100, 0);
    mImg3_title->setTouchable(false);
    addChild(mImg3_title);
    mTxt_titile = std::make_shared<element::ZAV_TextField>(_title, static_cast<int>(GlobalData::s_mStageWidth), 46, true);
    mTxt_titile->setFontSize(30);
    mTxt_titile->setFontColor(0xFFCC66);
    mTxt_titile->setHAlign("center");
    mTxt_titile->shadowFilter(0x171717);
    mTxt_titile->setTouchable(false);
    addChild(mTxt_titile);
    mBtn_close = GlobalFunction::createButtonEngine("UI_btn_9slice_0000");
    mBtn_close->setVisible(_closeBtn);
    mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelBase::onTRIGGERED_closePanel));
    addChild(mBtn_close);
    // With an empty title nothing is positioned yet; the subclass has to call the layout itself
    // once the title or the board is settled.
    if (!_title.empty()) layoutPopPanelBaseUI();
}

void PanelBase::layoutPopPanelBaseUI() {
    // Works from the current sizes alone, so it can be called again after the title or the board
    // changes.
    if (!mImg9_baseBg) return;
    const double S = GlobalData::s_mStageWidth;
    const double boardX = (S - mImg9_baseBg->width()) * 0.5;
    const double boardY = mImg9_baseBg->y();
    const double boardW = mImg9_baseBg->width();
    mImg9_baseBg->setX(boardX);
    if (mImg3_title) {
        const double textW = mTxt_titile ? mTxt_titile->textBounds().width : 0;
        // The bar leaves 90 units around the text and is at least 100 wide. On a stage of 640 with
        // a board of 600 starting at x 20, a text of 150 gives a bar of 240 placed at 20 + 180 =
        // 200.
        const double titleW = std::max(textW + 90, 100.0);
        mImg3_title->setWidth(titleW);
        mImg3_title->setX(std::trunc(boardX + (boardW - titleW) * 0.5));
        mImg3_title->setY(std::trunc(boardY + 12));
        // Only the height is set: the text field is as wide as the stage and centres its text,
        // which matches the centred board.
        if (mTxt_titile) mTxt_titile->setY(mImg3_title->y());
    }
    if (mImg_titleGrainL) {
        mImg_titleGrainL->setX(boardX + 15);
        mImg_titleGrainL->setY(std::trunc(boardY + 10));
    }
    if (mImg_titleGrainR) {
        mImg_titleGrainR->setX(boardX + boardW - 15);
        mImg_titleGrainR->setY(std::trunc(boardY + 10));
    }
    if (mBtn_close) {
        // The enlarged touch area from an earlier layout must go before the button is measured, or
        // it could count as part of the button's width and push it out of place.
        mBtn_close->removeRectClick();
        mBtn_close->setX(boardX + boardW - mBtn_close->width() - 15);
        mBtn_close->setY(boardY + 10);
        const auto& bounds = mBtn_close->textBounds();
        // The area is based on the label's bounds when the button has them and on the whole button
        // otherwise, then made 200 wider and 50 higher.
        const double w = bounds ? bounds->width : mBtn_close->width();
        const double h = bounds ? bounds->height : mBtn_close->height();
        mBtn_close->addRectClick(static_cast<int>(w + 200), static_cast<int>(h + 50));
    }
}

void PanelBase::setPopInforBg(const std::string&, double _bgW, double _bgH, bool _closeBtn) {
    using global::GlobalFunction;
    // The plainer frame has no title, so the first argument is not used and the layout can run
    // straight away. It shares the board and close button members with the titled frame, so a
    // panel holds one frame at a time.
    mImg9_baseBg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(_bgW),
                                                     static_cast<int>(_bgH), platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mImg9_baseBg);
    _width = _bgW;
    _height = _bgH;
    mBtn_close = GlobalFunction::createButtonEngine("UI_regist_btn_3_0000");
    mBtn_close->setVisible(_closeBtn);
    mBtn_close->addEventListener(Event::TRIGGERED, listen(this, &PanelBase::onTRIGGERED_closePanel));
    addChild(mBtn_close);
    layoutPopInforUI();
}

void PanelBase::layoutPopInforUI() {
    if (!mImg9_baseBg) return;
    const double boardX = (GlobalData::s_mStageWidth - mImg9_baseBg->width()) * 0.5;
    mImg9_baseBg->setX(boardX);
    if (mBtn_close) {
        mBtn_close->setX(boardX + mImg9_baseBg->width() - mBtn_close->width() - 20);
        mBtn_close->setY(mImg9_baseBg->y() + 20);
    }
}

void PanelBase::delPopPanelBg() {
    // Covers both frames, as the simpler one uses a subset of these members.
    removeAndDispose(mImg9_baseBg, mImg_titleGrainL, mImg_titleGrainR, mImg3_title, mTxt_titile, mBtn_close);
}



// ---- Count widget ----

void PanelBase::setPageNum() {
    // The widget is made once and reused; later calls change its text and place through
    // setPageNumXY or setPageColorNumXY.
    if (mPageNum) return;
    mPageNum = std::make_shared<element::ZAV_IconText>("", 0xFFFFFF, 20);
    addChild(mPageNum);
}

namespace {

// The default height of the count widget: its top 119 units plus its own height above the
// bottom of the centre area.
std::int32_t pageNumY(std::int32_t _y, double widgetHeight) {
    // A height of 0 means the default. With a centre area of 800 and a widget 30 high that is 800
    // - 121 - 30 + 10 - 8 = 651; fractions are cut off.
    if (_y != 0) return _y;
    return static_cast<std::int32_t>(static_cast<double>(GlobalData::s_center_height_curr) - 121 - widgetHeight + 10 - 8);
}

}  // namespace

void PanelBase::setPageNumXY(const std::string& text, const platform::Value& _cfg, std::int32_t, std::int32_t _y) {
    // Needs setPageNum to have run; without the widget nothing happens, and the stored hero count
    // is not refreshed either.
    if (!mPageNum) return;
    const auto& user = GlobalData::s_userData();
    // Showing the count also updates the global number of heroes, by counting the records afresh.
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user.get("avatars")));
    mPageNum->setX(10);
    mPageNum->setY(pageNumY(_y, mPageNum->height()));
    const bool hasCfg = !_cfg.isNullish();
    // A given "m" replaces the hero count, even when it is 0, because only undefined counts as
    // missing.
    const std::string count = hasCfg && !_cfg.get("m").isUndefined() ? _cfg.get("m").toString()
                                                                     : std::to_string(GlobalData::s_userData_avatarNum());
    const platform::Value cfgCap = hasCfg ? _cfg.get("d") : platform::Value::undefined();
    // A "d" of 0 is treated as not given and falls back to the player's "avatar_len". With 37
    // heroes and an "avatar_len" of 50 the text ends in "37/50"; with m 5 and d 0 it ends in
    // "5/50".
    const std::string capacity = cfgCap.toBoolean() ? cfgCap.toString() : user.get("attrs").get("avatar_len").toString();
    mPageNum->setText(text + count + "/" + capacity);
    // Rows or bars added since the last call would otherwise cover the widget.
    setChildIndex(mPageNum, numChildren() - 1);
    mPageNum->setBgWidth(623);
}

void PanelBase::setPageColorNumXY(const std::string& text, const platform::Value& _cfg, std::int32_t,
                                  std::int32_t _y) {
    // Works like setPageNumXY, but keeps the label in the widget and draws the numbers in a
    // separate coloured text, so they are read as numbers to be compared.
    if (!mPageNum) return;
    const auto& user = GlobalData::s_userData();
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user.get("avatars")));
    mPageNum->setX(10);
    mPageNum->setY(pageNumY(_y, mPageNum->height()));
    const bool hasCfg = !_cfg.isNullish();
    const double count = hasCfg && !_cfg.get("m").isUndefined() ? _cfg.get("m").toNumber()
                                                                : static_cast<double>(GlobalData::s_userData_avatarNum());
    const platform::Value cfgCap = hasCfg ? _cfg.get("d") : platform::Value::undefined();
    const double capacity = cfgCap.toBoolean() ? cfgCap.toNumber() : user.get("attrs").get("avatar_len").toNumber();
    // The coloured text is rebuilt at each call, so the old one has to leave the panel first or
    // the two would overlap.
    if (_txt_num) _txt_num->removeFromParent(true);
    _txt_num = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    static const std::vector<std::uint32_t> over{0xD23939, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    static const std::vector<std::uint32_t> within{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // The warning colours apply above the capacity: 51 of 50 uses them, 50 of 50 does not.
    _txt_num->setText(utils::Tools::formatLineX(global::GlobalLanguageStr::getLanguageStr(90525, count, capacity),
                                                count > capacity ? over : within, 25, 20, false, "left"));
    mPageNum->setText(text);
    setChildIndex(mPageNum, numChildren() - 1);
    // Added after the widget was raised to the top, so the numbers lie in front of its background.
    // The widget stands at x 10, which puts them at 145.
    addChild(_txt_num);
    _txt_num->setX(mPageNum->x() + 135);
    _txt_num->setY(mPageNum->y());
    mPageNum->setBgWidth(623);
}

// The coloured numbers are a child of the panel and not of the widget, so they have to be removed
// along with it.
void PanelBase::delPageNum() { removeAndDispose(mPageNum, _txt_num); }

}  // namespace com::pelvan::game::ui::screen
