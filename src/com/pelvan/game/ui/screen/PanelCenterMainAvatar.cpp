/*
 * Builds the header bar, back button and tiled list that list screens share, and fills the list
 * with the player's sorted heroes unless a subclass replaces it. initializeHandler puts up the
 * header; update then makes a fresh list in setList and hands it rows in addList, so the two run
 * in that order. Taps on the header buttons arrive in onTRIGGERED, which tells them apart by name
 * and calls the matching hook. mStatus_back decides whether going back leaves for the home screen
 * or closes an overlay. Leaving the stage takes the whole screen down.
 */
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "platform/geom/Point.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a non-ASCII id can give. It works byte by byte, so in the default C locale just A to Z
// change.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

PanelCenterMainAvatar::PanelCenterMainAvatar() = default;
PanelCenterMainAvatar::~PanelCenterMainAvatar() = default;

// ---- Overrides ----

void PanelCenterMainAvatar::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    mStatus_back = STATUS_NORMAL;
    setHeaderFun(global::text(20006), "", false);
}

void PanelCenterMainAvatar::update() {
    // The container has to exist before addList passes mList on, so each update starts from an
    // empty list.
    setList();
    addList();
    // The hook may be unset, so it is tested before the call.
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("A");
}

void PanelCenterMainAvatar::onREMOVED_FROM_STAGE(Event*) {
    // These two settings live outside the screen and would otherwise outlast it.
    GlobalFunction::clearSearchType();
    GlobalData::s_tempLockItem = Value::null();
    clearTabBarBaseFun();
    // The header parts go first, through their fields; the sweep after them takes what is still
    // attached to the screen. dispose and clear come last, when the steps above no longer need the
    // fields.
    removeAndDispose(mBtn_back, mBtn_append, mHeader);
    utils::EngineTools::removeChildrenClear(this, true, true);
    removeAndDispose(mDis_header, mPageNum);
    clearList();
    dispose();
    clear();
}

void PanelCenterMainAvatar::onBTN_NAME_BACK() {
    if (mStatus_back == STATUS_NORMAL) {
        GlobalFunction::showPanel_Center("center_main");
    } else if (mStatus_back == STATUS_AVATAR_INFO) {
        // The status goes back to normal as the overlay closes, so the next tap on back leads to
        // the home screen. A status other than these two makes the button do nothing.
        mStatus_back = STATUS_NORMAL;
        closePop();
    }
}

// ---- Header ----

void PanelCenterMainAvatar::refresh() {}

void PanelCenterMainAvatar::setHeaderFun(const std::string& _title, const std::string& _headUI, bool _canBack) {
    Value label = Value::newObject({{"t", _title}, {"fc", 0xFFFFAA}, {"fs", 30}});
    std::string headUI = _headUI;
    // Without a picture name the default bar is used, with the title at the left in size 30. A
    // caller's own picture gets size 40 and no alignment entry.
    if (headUI.empty()) {
        label.set("tH", "left");
        headUI = "UI_bg_title_0_0000";
    } else {
        label.set("fs", 40);
    }
    mHeader = GlobalFunction::createButtonEngine(headUI, label, false);
    mHeader->setTouchable(false);
    mHeader->setX(0);
    mHeader->setY(2);
    addChild(mHeader);
    if (!_canBack) return;
    mBtn_back = GlobalFunction::createButton_5(global::GlobalLanguageStr::getStr(90407, ""),
                                               "UI_selectService_bg_back_0000", true, false, 25);
    mBtn_back->setFontColor(0xFFCC66);
    mBtn_back->setName(BTN_NAME_BACK);
    // With a stage 640 wide and a button 120 wide, x is 640 - 120 + 10 = 530, so the button
    // reaches 10 past the right edge. Truncating keeps it on a whole pixel.
    mBtn_back->setX(std::trunc(GlobalData::s_mStageWidth - mBtn_back->width() + 10));
    mBtn_back->setY(mHeader->y() + 2);
    mBtn_back->setTextPoint(platform::geom::Point(0, -5));
    addChild(mBtn_back);
    mBtn_back->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterMainAvatar::onTRIGGERED));
}

void PanelCenterMainAvatar::changeStr_header(const std::string& _str) {
    // The title can stand in the header bar, in the pop panel, or in both; whichever field is set
    // gets the text. The pop panel is laid out again after its text has changed.
    if (mHeader) mHeader->setText(_str);
    if (mTxt_titile) {
        mTxt_titile->setText(_str);
        layoutPopPanelBaseUI();
    }
}

void PanelCenterMainAvatar::changeStr_append(const std::string& _str) {
    if (mBtn_append) mBtn_append->setText(_str);
}

void PanelCenterMainAvatar::changeTexture_append(const std::string& _ui) {
    if (!mBtn_append) return;
    mBtn_append->setTexture(GlobalFunction::getTexture(_ui.empty() ? std::string("UI_btn_5_0000") : _ui));
}

void PanelCenterMainAvatar::onTRIGGERED(Event* _event) {
    // A null event and a target of another class both give a null button and end quietly here. A
    // button with neither name is ignored too.
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    if (button->name() == BTN_NAME_BACK)
        onBTN_NAME_BACK();
    else if (button->name() == BTN_NAME_APPEND)
        onBTN_NAME_APPEND();
}

void PanelCenterMainAvatar::tabBar_CREATION_COMPLETE(const Value&) {}
void PanelCenterMainAvatar::tabBar_changeHandler(Event*) {}
void PanelCenterMainAvatar::tabBar_changeHandler_false(std::int32_t) {}

// ---- List ----

void PanelCenterMainAvatar::delList() { disposeList(mList); }

void PanelCenterMainAvatar::setList() {
    delList();
    // delList is virtual: if an override keeps the list standing, it is used on and no second one
    // is added.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(15);
    layout->setVerticalGap(15);
    layout->setPaging(lattice::layout::TiledRowsLayout::PAGING_NONE);
    layout->setPaddingTop(10);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(15);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_TOP);

    // The height is the same sum as setListHeight(160): with a centre height of 960 it is 960 -
    // 121 - 160 = 679.
    mList = addStageWideList(*this, layout, static_cast<double>(GlobalData::s_center_height_curr) - 121 - 160, 160);
    mList->setClipContent(true);
    mList->setAutoHideBackground(true);
}

void PanelCenterMainAvatar::setListHeight(double _num) {
    if (mList) mList->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121 - _num);
}

void PanelCenterMainAvatar::setPopListHeight(double _num) { setListHeight(_num); }

Value PanelCenterMainAvatar::rosterEntries() {
    using module::avatar::Avatar;
    std::vector<Value> entries;
    const Value& heroes = GlobalData::s_userData()["avatars"];
    // The table is keyed by hero id. If it is missing or not an object, the loop is skipped and
    // the roster comes out as an empty array.
    if (heroes.isObject()) {
        for (const auto& [name, record] : heroes.object()->members()) {
            const std::string key = name.str();
            Value entry = record;   // the player's own hero record, which the roster's rows show
            entry.set("id", key);
            // This temporary hero just supplies star and level, so it is released and cleared
            // within the same turn of the loop.
            Avatar hero(key);
            entry.set("star", hero.getStar());
            entry.set("lv", hero.lv);
            element::HeroCardHooks::release(hero);
            hero.clearData();
            entries.push_back(std::move(entry));
        }
    }
    // Heroes of star 5 level 10, star 4 level 60 and star 5 level 30 come out as 5/30, 5/10, 4/60.
    // Ids that differ just in case keep the order of the table, since the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [](const Value& a, const Value& b) {
        const double starA = a["star"].toNumber(), starB = b["star"].toNumber();
        if (starA != starB) return starA > starB;
        const double lvA = a["lv"].toNumber(), lvB = b["lv"].toNumber();
        if (lvA != lvB) return lvA > lvB;
        return lower(a["id"].toString()) < lower(b["id"].toString());
    });
    Value out = Value::newArray();
    for (auto& entry : entries) out.push(std::move(entry));
    return out;
}

void PanelCenterMainAvatar::addList() {
    setListTimer(mList, rosterEntries(), element::ItemRowRegistry::type(ROW_CLASS), true, -1);
}

void PanelCenterMainAvatar::clearList() { disposeList(mList); }

void PanelCenterMainAvatar::makeFeatureStrip(double height, double paddingBottom) {
    auto layout = std::make_shared<lattice::layout::HorizontalLayout>();
    layout->setGap(-10);
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(paddingBottom);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::HorizontalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::HorizontalLayout::VERTICAL_ALIGN_BOTTOM);
    layout->setHasVariableItemDimensions(false);
    mList = std::make_shared<lattice::controls::List>();
    // On a stage 640 wide the strip is 545 wide and runs from x 40 to 585, which leaves 55 free at
    // the right.
    mList->setWidth(GlobalData::s_mStageWidth - 95);
    mList->setHeight(height);
    mList->setLayout(layout);
    mList->setX(40);
    mList->setSnapScrollPositionsToPixels(true);
    addChild(mList);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(platform::Value::newArray()));
}

}  // namespace com::pelvan::game::ui::screen
