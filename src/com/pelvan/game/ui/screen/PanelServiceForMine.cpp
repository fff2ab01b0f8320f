/*
 * Asks the server for the zones in which the account has a character and shows them as a list, or
 * a message when there are none. initializeHandler sends the request, gotoServiceForMine receives
 * the reply, and completeAndSort joins each entry with the zone table before setList and addList
 * show the result. The list building of the base class is overridden, and its paging is not used.
 * Tear-down removes the message and then runs the base class's handler, which also closes the open
 * pop-ups.
 */
#include "com/pelvan/game/ui/screen/PanelServiceForMine.h"

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemMyService.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalLocalStore;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {
const std::vector<std::uint32_t> kEmptyColours{0xFFFFFF, 0xFFCC66, 0xD23939, 0xFFFFFF};
}  // namespace

PanelServiceForMine::PanelServiceForMine() = default;
PanelServiceForMine::~PanelServiceForMine() = default;

Value PanelServiceForMine::requestParams() {
    Value stored = GlobalLocalStore::s_login_SendData;
    // A stored request whose "pf" is "local" is not reused; the object built below takes its
    // credentials from the current channel values instead.
    if (stored.isObject() && !(stored["pf"].isString() && stored["pf"].asString() == "local")) {
        // PanelServiceMain::loginParams stores the login request with both flags true, so they
        // have to be turned off for this request.
        stored.set("holdLoading", false);
        stored.set("nowLoading", false);
        return stored;
    }
    return Value::newObject({{"local_session_key", ""},
                             {"session_key", GlobalLocalStore::s_pf_token_curr},
                             {"pf", GlobalLocalStore::s_pf_type_curr},
                             {"sessionid", GlobalLocalStore::s_pf_uid_curr},
                             {"mac", ""}});
}

void PanelServiceForMine::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(90535), 800, 600, true);
    // The first callback does nothing, so a reply that goes to it leaves the panel with its bare
    // frame; the second one fills the panel.
    net::SendServiceRPCFun::send_user_get_user_zone(
        guardedReply(*this, [](const Value&) {}, [this](const Value& re) { gotoServiceForMine(re); }), requestParams());
}

// Answers an empty array for input that is no list, which gotoServiceForMine treats just like an
// account without characters. A bad entry costs itself, not the rest of the reply.
Value PanelServiceForMine::completeAndSort(const Value& entries) {
    Value kept = Value::newArray();
    if (!entries.isArray()) return kept;
    const Value& zones = GlobalData::s_mConfig_zones;
    for (std::size_t i = 0; i < entries.length(); ++i) {
        Value z = entries[i];
        if (!z.isObject() || z["zone"].isNullish()) {
            platform::utils::trace("sys.get_user_zone: an entry without a zone is left out");
            continue;
        }
        const std::string s = z["zone"].toString();
        const Value& c = zones.isObject() ? zones[s] : Value::undefined();
        if (!c.isArray()) {
            platform::utils::trace("sys.get_user_zone: zone " + s + " is not in the zone table; left out");
            continue;
        }
        // "3-12" gives s_id "3" and b_id "12". An id without a dash becomes the s_id as a whole,
        // with an empty b_id.
        const auto dash = s.find('-');
        z.set("s_id", s.substr(0, dash));
        z.set("b_id", dash == std::string::npos ? std::string() : s.substr(dash + 1));
        // State 0 picks text 20153, the same text the server list uses for its state 0 zones, so a
        // zone carries the same label in both lists.
        const bool closed = platform::ToNumber(c[std::size_t{2}]) == 0;
        const Value& name = c[std::size_t{0}];
        z.set("info", utils::Tools::formatLineX(text(closed ? 20153 : 20154, name.isNullish() ? Value("") : name, ""),
                                                GlobalTextStyle::COLOR_B_G_G_R, 1000, 20, false, "left"));
        kept.push(z);
    }
    // The keys apply in turn: a level 45 character in "5-1" comes before level 30 characters in
    // "2-1" and "3-1", and those two are ordered by s_id.
    return shape::sortEntries(kept, {{"level", shape::Down}, {"s_id", shape::Up}, {"b_id", shape::Up}});
}

void PanelServiceForMine::gotoServiceForMine(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    if (!data.isArray()) platform::utils::trace("sys.get_user_zone: the data is no list; nothing listed");
    mHadZone = completeAndSort(data);
    // setList has to come first, because addList does nothing while there is no list.
    if (mHadZone.length() > 0) {
        setList();
        addList();
        return;
    }
    // One message is enough: a further empty reply keeps the one already on the panel.
    if (mTxt_empty) return;
    mTxt_empty = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_empty->setText(utils::Tools::formatLineX(text(90541), kEmptyColours, 20, 20, false, "left"));
    // The position depends on the size of the drawn text, so it is worked out in this layout
    // callback: a text 200 wide over a background at x 20 and 600 wide goes to x 220. The null
    // tests cover a call without the message or the background.
    mTxt_empty->mLayoutFun = [this](const std::vector<Value>&) {
        if (!mTxt_empty || !mImg9_baseBg) return;
        const auto f = mTxt_empty->getTextSnapshotFrame();
        mTxt_empty->setX(mImg9_baseBg->x() + (mImg9_baseBg->width() - f.width) * 0.5);
        mTxt_empty->setY((mImg9_baseBg->height() - f.height) * 0.5);
    };
    addChild(mTxt_empty);
}

void PanelServiceForMine::setList() {
    // Unlike the base class, which makes a new list for each page, this panel keeps its one list
    // and refills it through addList.
    if (mList) return;
    const double W = GlobalData::s_mStageWidth;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(0);
    layout->setVerticalGap(0);
    layout->setPaging(lattice::layout::TiledRowsLayout::PAGING_NONE);
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_CENTER);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_BOTTOM);
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    mList->setWidth(W - 100);
    // Without a background a height of 800 is assumed, which gives a list 650 high.
    mList->setHeight((mImg9_baseBg ? mImg9_baseBg->height() : 800) - 150);
    mList->setLayout(layout);
    mList->setVerticalScrollBarFactory(&GlobalData::verticalScrollBarFactory);
    mList->setX(std::trunc((W - mList->width()) * 0.5) + 10);
    mList->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 110);
    mList->setSnapScrollPositionsToPixels(true);
    addChild(mList);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
}

void PanelServiceForMine::addList() {
    if (!mList) return;
    setListTimer(mList, mHadZone, element::ItemMyService::rowType(), false, -1);
}

void PanelServiceForMine::onREMOVED_FROM_STAGE(Event* _event) {
    // Goes before the base handler, which clears all children of the panel, so the message is
    // released through its own pointer first.
    removeAndDispose(mTxt_empty);
    PanelServiceChange::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
