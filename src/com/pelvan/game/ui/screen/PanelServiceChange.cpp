/*
 * Builds a paged list of opened server zones, one page for each area, from the zone table in
 * GlobalData. initUI collects the area records into mArr and updateUI picks the page of the
 * current zone; from there, as for an arrow tap, changeService clamps the page number, draws the
 * icon and calls setList, which ends in addList. mRecommend is the page wanted and mRecommendCurr
 * the page last drawn, and comparing them saves needless redraws. PanelServiceForMine derives from
 * this class but skips initUI, so the paging members stay null there.
 */
#include "com/pelvan/game/ui/screen/PanelServiceChange.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemService.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelServiceForMine.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The opening time of a zone entry in milliseconds; NaN when the entry carries none.
double openingMs(const Value& zone) {
    // An entry holds its name at 0, its opening time at 1 and its state at 2. The NaN for a
    // malformed entry makes hasOpened answer false, which keeps such entries away from the code
    // that reads these slots.
    if (!zone.isArray() || zone.length() < 2) return std::nan("");
    const Value& t = zone[1];
    if (t.isDate()) return t.dateMs();
    if (t.isNumber()) return t.toNumber();
    return std::nan("");
}

// Without a "-" the search answers npos and substr returns the whole id, so "7" is area "7" just
// as "7-3" is.
std::string areaText(const std::string& zoneId) { return zoneId.substr(0, zoneId.find('-')); }

double bgY(const PanelBase& panel) { return panel.mImg9_baseBg ? panel.mImg9_baseBg->y() : 0; }

}  // namespace

PanelServiceChange::PanelServiceChange() { mRecommendCurr = -1; }

PanelServiceChange::~PanelServiceChange() = default;

std::int32_t PanelServiceChange::areaOf(const std::string& zoneId) {
    // "3-12" gives 3. Text that is no number becomes NaN and ends as 0, which updateUI turns into
    // page -1 and changeService clamps to the first page.
    const double n = Value(areaText(zoneId)).toNumber();
    return std::isfinite(n) ? platform::ToInt32(n) : 0;
}

bool PanelServiceChange::hasOpened(const Value& zone) {
    const double t = openingMs(zone);
    // The table counts in milliseconds and the server clock in seconds: an opening time of 5000
    // has passed at second 6, but not yet at second 5, because the comparison is strict.
    return std::isfinite(t) && t * 0.001 < net::SendAndSelect::s_systemTimer_nowSecond;
}

void PanelServiceChange::initializeHandler(Event*) {
    // With the listener gone, a second trip onto the stage does not build the parts twice.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Must come before initUI, which reads the position and size of mImg9_baseBg without a null
    // test.
    setPopPanelBg(global::text(20418), 800, 600, true);
    initUI();
}

void PanelServiceChange::initUI() {
    const double W = GlobalData::s_mStageWidth;
    const double C = std::trunc(W / 2);
    const double y0 = bgY(*this);

    myService = std::make_shared<element::ZAV_Scale9Button>(global::text(90535), 220, 60,
                                                            element::ZAV_Scale9Button::BUTTON_SMALL);
    myService->setName(BTN_NAME_MYSERVICE);
    // The pivot in the middle lets the x below name the button's centre: over a background at x 20
    // and 600 wide, the button is centred on 320.
    myService->setPivotX(myService->width() * 0.5);
    myService->setX(mImg9_baseBg->x() + mImg9_baseBg->width() * 0.5);
    myService->setY(y0 + mImg9_baseBg->height() - 125);
    myService->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceChange::onTRIGGERED));
    addChild(myService);

    mServer_big = std::make_shared<engine::display::Sprite>();
    mServer_big->setY(y0 + 180);
    mBox_list = std::make_shared<engine::display::Sprite>();
    mBox_list->setX(C + 5);
    mServer_big->addChild(mBox_list);

    mBtn_next = GlobalFunction::createButtonEngine("UI_bg_btn10000");
    mBtn_next->setScaleX(0.7);
    mBtn_next->setScaleY(0.7);
    mBtn_next->setName(BTN_NAME_NEXT);
    mBtn_next->setX(C + 100);
    mBtn_next->setY(-15);
    mBtn_next->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceChange::onTRIGGERED));
    mBtn_prev = GlobalFunction::createButtonEngine("UI_bg_btn10000");
    // Both arrows use the same picture; the negative horizontal scale mirrors this one so that it
    // points the other way.
    mBtn_prev->setScaleX(-0.7);
    mBtn_prev->setScaleY(0.7);
    mBtn_prev->setName(BTN_NAME_PREV);
    mBtn_prev->setX(C - 100);
    mBtn_prev->setY(mBtn_next->y());
    mBtn_prev->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceChange::onTRIGGERED));
    mServer_big->addChild(mBtn_next);
    mServer_big->addChild(mBtn_prev);

    mArr = Value::newArray();
    mRecommend = 0;
    mRecommendCurr = -1;
    std::set<std::string> seen;
    std::vector<Value> areas;
    if (const auto& zones = GlobalData::s_mConfig_zones.object()) {
        for (const auto& [key, zone] : zones->members()) {
            // addList applies the same test, so an area gets a page when at least one of its zones
            // has opened.
            if (!hasOpened(zone)) continue;
            const std::string area = areaText(key.str());
            // Zones share areas, and the first opened zone of an area makes its record: "1-1",
            // "1-2" and "2-1" give two pages.
            if (!seen.insert(area).second) continue;
            areas.push_back(Value::newObject(
                {{"id", area}, {"zoneUI", GlobalFunction::getServiceIconUIname(areaOf(key.str()))}}));
        }
    }
    // With one page or none there is nowhere to step to, so the arrows are hidden altogether;
    // changeService merely enables and disables them.
    const bool several = areas.size() > 1;
    mBtn_next->setVisible(several);
    mBtn_prev->setVisible(several);
    // The order must be numeric, as text would put area "10" before area "2". The page index is
    // the position in this order, and updateUI and addList both take it to be the area number
    // minus one, which holds while the opened areas run 1, 2, 3 without a gap.
    std::stable_sort(areas.begin(), areas.end(), [](const Value& a, const Value& b) {
        return areaOf(a["id"].toString()) < areaOf(b["id"].toString());
    });
    for (auto& area : areas) mArr.push(std::move(area));
    addChild(mServer_big);
    updateUI();
}

void PanelServiceChange::updateUI() {
    const std::int32_t area = areaOf(GlobalData::s_mServiceID);
    // Zone "3-12" lies in area 3 and so on page 2. The last argument forces the drawing even when
    // that page is already the one last drawn.
    mRecommend = area - 1;
    changeService(area - 1, false, true);
}

// A step changes mRecommend first and is clamped afterwards. With three pages and page 2 on show,
// a next step makes 3, the upper clamp sets it back to 2 and disables the next arrow, and the
// comparison with mRecommendCurr then ends the call without a redraw.
void PanelServiceChange::changeService(std::int32_t _p, bool _c, bool _mast) {
    const auto N = static_cast<std::int32_t>(mArr.length());
    if (mBtn_next) mBtn_next->setEnabled(true);
    if (mBtn_prev) mBtn_prev->setEnabled(true);
    std::int32_t target;
    if (_c) {
        if (_p == 1)
            ++mRecommend;
        else if (_p == -1)
            --mRecommend;
        target = mRecommend;
    } else {
        target = _p;
        mRecommend = _p;
    }
    // A page number far too high also lands here: a current zone of area 999 asks for page 998 and
    // gets the last page.
    if (target >= N - 1) {
        mRecommend = N - 1;
        if (mBtn_next) mBtn_next->setEnabled(false);
        if (mBtn_prev) mBtn_prev->setEnabled(true);
    }
    // Runs after the upper clamp on purpose. With a single page both apply, and this one has the
    // last word: page 0 with both arrows disabled. With no page the upper clamp leaves -1, which
    // becomes 0 here.
    if (mRecommend < 1) {
        mRecommend = 0;
        if (mBtn_next) mBtn_next->setEnabled(N > 1);
        if (mBtn_prev) mBtn_prev->setEnabled(false);
    }
    if (N == 0) {
        // No zone has opened: no page to draw.
        utils::EngineTools::removeChildrenClear(mBox_list.get(), true, true);
        delList();
        // Forgetting the drawn page makes the next call with pages draw, even when it asks for the
        // same number as before.
        mRecommendCurr = -1;
        return;
    }
    if (mRecommend == mRecommendCurr && !_mast) return;
    mRecommendCurr = mRecommend;
    utils::EngineTools::removeChildrenClear(mBox_list.get(), true, true);
    auto icon = GlobalFunction::createImage(mArr[static_cast<std::size_t>(mRecommend)]["zoneUI"].toString());
    icon->setPivotX(std::trunc(icon->width() / 2));
    icon->setPivotY(std::trunc(icon->height() / 2));
    icon->setY(15);
    if (mBox_list) mBox_list->addChild(icon);
    setList();
}

void PanelServiceChange::setList() {
    // Each page gets a new list, so the old one has to go first or both would lie on the panel.
    delList();
    const double W = GlobalData::s_mStageWidth;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(0);
    layout->setVerticalGap(0);
    layout->setPadding(0);
    layout->setPaging(lattice::layout::TiledRowsLayout::PAGING_NONE);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_CENTER);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_BOTTOM);
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    mList->setWidth(W - 100);
    mList->setHeight(400);
    mList->setLayout(layout);
    mList->setVerticalScrollBarFactory(&GlobalData::verticalScrollBarFactory);
    mList->setX(std::trunc((W - mList->width()) / 2) + 20);
    mList->setY(bgY(*this) + 290);
    mList->setSnapScrollPositionsToPixels(true);
    addChild(mList);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
    addList();
}

void PanelServiceChange::addList() {
    std::vector<Value> tiles;
    const bool special = com::pelvan::global::MainConfig::gameSpecial;
    if (const auto& zones = GlobalData::s_mConfig_zones.object()) {
        for (const auto& [key, zone] : zones->members()) {
            // Besides hiding future zones, this guarantees an array with a finite opening time,
            // which the indexing and the second sort key below rely on.
            if (!hasOpened(zone)) continue;
            const std::string id = key.str();
            const std::int32_t a = areaOf(id);
            // In ordinary builds zone "3-2" is listed on page 2 and nowhere else. In special
            // builds the page plays no part: the zones of area 999 pass and those of other areas
            // are left out.
            const bool listed = (a == SPECIAL_AREA && special) || (a != SPECIAL_AREA && !special && a - 1 == mRecommend);
            if (!listed) continue;
            const Value& state = zone[2];
            const Value& name = zone[0];
            const bool normal = state.toNumber() == 0;
            const std::string label = global::text(normal ? 20153 : 20154, name.isNullish() ? Value("") : name, "");
            tiles.push_back(Value::newObject(
                {{"id", id},
                 {"info", utils::Tools::formatLineX(label, global::GlobalTextStyle::COLOR_B_G_G_R, 1000, 20, false, "left")},
                 {"date", 0},
                 {"indexID_s", 0},
                 {"sort_1", openingMs(zone)},
                 {"sort_2", state}}));
        }
    }
    // State counts first, ascending, then opening time, descending. Two zones of state 0 opened at
    // 2000 and 5000 and one of state 1 opened at 9000 come out as 5000, 2000, 9000.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Value& a, const Value& b) {
        const double sa = a["sort_2"].toNumber(), sb = b["sort_2"].toNumber();
        if (sa != sb) return sa < sb;
        return a["sort_1"].toNumber() > b["sort_1"].toNumber();
    });
    Value records = Value::newArray();
    for (auto& tile : tiles) records.push(std::move(tile));
    setListTimer(mList, records, element::ItemService::rowType(), false, -1);
}

void PanelServiceChange::onTRIGGERED(Event* _event) {
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    const std::string name = target ? target->name() : std::string();
    if (name == BTN_NAME_NEXT) {
        changeService(1, true, false);
    } else if (name == BTN_NAME_PREV) {
        changeService(-1, true, false);
    } else if (name == BTN_NAME_MYSERVICE) {
        // The own-servers panel becomes a child of this one, not a pop-up with a handle of its
        // own, so it leaves together with this panel.
        addChild(std::make_shared<PanelServiceForMine>());
    }
}

// PanelServiceForMine comes through here as well, without having run initUI, so the containers and
// buttons may be null. The close of all pop-ups stands last, when this panel has already let go of
// its children and records.
void PanelServiceChange::onREMOVED_FROM_STAGE(Event* _event) {
    utils::EngineTools::removeChildrenClear(mServer_big.get(), true, true);
    utils::EngineTools::removeChildrenClear(mBox_list.get(), true, true);
    removeAndDispose(mBtn_next, mBtn_prev, myService);
    utils::EngineTools::removeChildrenClear(this, true, true);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
    forget(mServer_big, mBox_list);
    mArr = Value::newArray();
    PanelPopHost::close(-1);
}

}  // namespace com::pelvan::game::ui::screen
