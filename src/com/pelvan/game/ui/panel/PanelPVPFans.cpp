/*
 * Shows a player's fans and the flower prizes as two tabs in one frame. mShown names the tab on
 * display and decides what update draws. Opening the fans tab asks the server, and the reply lands
 * in fans_data before update runs; the prize tab draws at once from the local table. update keeps
 * a fixed order: setUI makes the hidden notice, setList the list, and addList fills the list and
 * decides whether the notice appears.
 */
#include "com/pelvan/game/ui/panel/PanelPVPFans.h"

#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemPVPFansRows.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

std::string plain(int id) { return global::GlobalLanguageStr::getStr(Value(id), ""); }

std::string formatted(const std::string& words, const std::vector<std::uint32_t>& colours, int lineMax, int size) {
    return utils::Tools::formatLineX(words, utils::ColorList(colours), lineMax, size, false, "left");
}

// The reward tab's column: centred, rows of their own heights, 5 apart.
std::shared_ptr<lattice::layout::VerticalLayout> rewardLayout() {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setGap(5);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    return layout;
}

// The fans tab's column: the layout's own defaults but for the gap (the rows overlap by 3) and
// the left padding of 100, which leaves the portraits' room at the rows' left.
std::shared_ptr<lattice::layout::VerticalLayout> fanLayout() {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setGap(-3);
    layout->setPaddingLeft(100);
    return layout;
}

}  // namespace

PanelPVPFans::PanelPVPFans() = default;
PanelPVPFans::~PanelPVPFans() = default;

// Numbers the fans from 1 in the order received and looks for the player's own name on the way.
// Data without a fan array gives no rows.
PanelPVPFans::FanRows PanelPVPFans::fanRows(const Value& fansData, const std::string& ownName) {
    FanRows out;
    const Value& fans = fansData[std::size_t{0}];
    for (std::size_t i = 0; fans.isArray() && i < fans.length(); ++i) {
        const Value& entry = fans[i];
        const auto place = static_cast<std::int32_t>(i + 1);
        out.rows.push(Value::newObject({{"data", entry}, {"indexID_s", place}}));
        const Value& name = entry[std::size_t{2}];
        // An empty own name matches nobody, so place keeps its starting value. If several fans
        // carry the name, the last one counts.
        if (!ownName.empty() && !name.isNullish() && name.toString() == ownName) out.place = place;
    }
    return out;
}

// Turns the gift table into rows sorted by number. The table may be an object, whose keys are the
// numbers, or an array, whose indexes are.
Value PanelPVPFans::prizeRows(const Value& flowerGift) {
    Value rows = Value::newArray();
    auto add = [&](const std::string& key, const Value& value) {
        // The key "12" becomes 12; a key that is no finite number becomes 0 and sorts to the front
        // among positive ones.
        const double n = platform::ToNumber(Value(key));
        rows.push(Value::newObject({{"indexID_s", std::isfinite(n) ? platform::ToInt32(n) : 0}, {"dataBase", value}}));
    };
    if (flowerGift.isObject())
        for (const auto& [key, value] : flowerGift.object()->members()) add(key.str(), value);
    else if (flowerGift.isArray())
        for (std::size_t i = 0; i < flowerGift.length(); ++i) add(std::to_string(i), flowerGift[i]);
    // Sorted as numbers, not as text: the keys "1", "10", "2" come out as 1, 2, 10.
    return shape::sortEntries(rows, {{"indexID_s", shape::Up}});
}

void PanelPVPFans::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(text(90259), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    const Value tabs = Value::newArray(
        {Value::newObject({{"label", plain(90263)}}), Value::newObject({{"label", plain(90264)}})});
    setSmallTabBar(
        tabs, [this](Event* e) { tabBar_changeHandler(e); },
        [this](Event*) { tabBar_CREATION_COMPLETE(Value::null()); }, 162, 55, 20);
    if (mTabBar) {
        mTabBar->setX(40);
        mTabBar->setY(90);
    }
}

void PanelPVPFans::tabBar_CREATION_COMPLETE(const Value&) {
    // The opening's one request; the remembered reward tab shows at once, before the answer.
    const std::int32_t stored = GlobalData::s_tempPVP_Elite_fans_tab_id == 1 ? 1 : 0;
    // Set before the bar's index: should selecting a tab fire the change handler, it finds index
    // equal to mShown and returns, and no second request goes out.
    mShown = stored;
    if (mTabBar) mTabBar->setSelectedIndex(stored);
    sendFans();
    // The prizes need no answer. The fans tab waits, and the reply draws it.
    if (stored == 1) update();
}

void PanelPVPFans::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    const std::int32_t index = mTabBar->selectedIndex();
    // Choosing the tab already shown does nothing, so it neither redraws nor asks again.
    if (index == mShown) return;
    mShown = index;
    GlobalData::s_tempPVP_Elite_fans_tab_id = index;
    // The old tab is cleared before the request, so its rows do not stand under the new tab while
    // the answer is on its way.
    clearUI();
    delList();
    if (index == 0)
        sendFans();
    else
        update();
}

// Asks for the fans of the player held in s_tempExtremeBetTeamDate, named by uid and zone. It is
// sent on opening and on each change back to the fans tab.
void PanelPVPFans::sendFans() {
    const Value& player = GlobalData::s_tempExtremeBetTeamDate;
    net::SendServiceRPCFun::send_user_get_fans(
        screen::guardedReply(
            *this, [](const Value&) {},
            [this](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                // A reply without data is kept as null, and update then draws nothing on the fans
                // tab.
                fans_data = data.isUndefined() ? Value::null() : data;
                // Draws whichever tab is shown when the answer arrives, not the one shown when it
                // was asked for; on the prize tab this redraws the prizes.
                update();
            }),
        Value::newObject({{"uid", player["uid"]}, {"zone", player["zone"]}}));
}

void PanelPVPFans::update() {
    // The fans tab has nothing to show before its answer.
    if (mShown == 0 && fans_data.isNullish()) return;
    setUI();
    setList();
    addList();
}

// Removes the texts and bars of both tabs. setUI calls it first, so repeated updates do not stack
// them; the list is handled separately by delList.
void PanelPVPFans::clearUI() {
    screen::removeAndDispose(txt_battleinfo, win_info, _txt_Flower, _txt_Order, _bottom_bg, _warm_bg);
}

void PanelPVPFans::setUI() {
    clearUI();
    txt_battleinfo = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    txt_battleinfo->setText(formatted(text(90305), {0xFFCC66, 0xFF0000, 0xFF0000, 0xFFFF00}, 21, 25));
    // Hidden until addList knows whether there are any fans.
    txt_battleinfo->setVisible(false);
    // The function is stored in the text itself. Holding the text by a shared pointer there would
    // make it own itself and never be freed.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> notice = txt_battleinfo;
    txt_battleinfo->mLayoutFun = [notice](const std::vector<Value>&) {
        if (auto t = notice.lock()) {
            // The width is known only once the text is laid out, so it is centred from the layout
            // callback: 400 wide on a stage of 640 gives 120.
            t->setX((GlobalData::s_mStageWidth - t->getTextSnapshotFrame().width) / 2);
            t->setY(GlobalData::centerRealHeight() / 2.0);
        }
    };
    addChild(txt_battleinfo);
}

void PanelPVPFans::setList() {
    shape::markListBusy(*this);
    delList();
    if (mList) return;
    // The list is made with the prize tab's layout; addList replaces it for the fans tab.
    mList = screen::addStageWideList(*this, rewardLayout(), static_cast<double>(GlobalData::s_center_height) - 253, 220);
}

void PanelPVPFans::addList() {
    win_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    win_info->setX(47);
    // Sits 60 below the tab bar, or at 150 when there is no bar.
    win_info->setY((mTabBar ? mTabBar->y() : 90) + 60);
    addChild(win_info);
    if (!mList) return;
    mList->setY(220);
    if (mShown == 1) {
        // From 220 down to 33 short of the centre height: 800 gives 547.
        mListH = static_cast<double>(GlobalData::s_center_height) - 253;
        mList->setHeight(mListH);
        win_info->setText(formatted(text(90314), {0xFFFFFF, 0xFFFF00, 0xFF0000, 0xFFFF00}, 26, 20));
        mRows = prizeRows(gifts::extremeTable()["flower_gift"]);
        setListTimer(mList, mRows, element::ItemPVPFansAward::registerRow(), false, -1);
        return;
    }
    // The fan layout goes in before the rows are handed over.
    mList->setLayout(fanLayout());
    // A first height only; the end of this method fits it to the bottom bar.
    mListH = static_cast<double>(GlobalData::s_center_height) - 280;
    mList->setHeight(mListH);
    win_info->setText(formatted(text(90359), {0xFFFFFF, 0xFFFFFF, 0xD23939, 0xFFFFFF}, 26, 20));
    const Value& own = GlobalData::s_userData()["name"];
    // A missing own name is passed as an empty string, which fanRows never matches.
    const FanRows fans = fanRows(fans_data, own.isNullish() ? std::string() : own.toString());
    mRows = fans.rows;
    // The notice shows only when the fan list is empty.
    if (txt_battleinfo) txt_battleinfo->setVisible(mRows.length() == 0);
    setListTimer(mList, mRows, element::ItemPVPFansList::registerRow(), false, -1);

    // The bottom bar: the reply's figure and the player's own place.
    const double frameX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;
    const double centre = GlobalData::s_mStageWidth * 0.5;
    _bottom_bg = GlobalFunction::createScale3Image("UI_bg_time_bar_0000", 30, 40, 580);
    _bottom_bg->setX(frameX + (frameW - _bottom_bg->width()) * 0.5);
    // The bar starts 65 above the frame's lower edge: a frame at 60 that is 700 high puts it at
    // 695.
    _bottom_bg->setY(frameY + frameH - 80 + 15);
    _bottom_bg->setAlpha(0.5);
    addChild(_bottom_bg);
    _warm_bg = GlobalFunction::createImage("UI_tag_warn_0_0000", false);
    _warm_bg->setX(_bottom_bg->x());
    _warm_bg->setY(_bottom_bg->y() + 2);
    addChild(_warm_bg);

    // Index 0 of the reply holds the fans and index 1 this figure; anything but a number is shown
    // as 0.
    const Value& figure = fans_data[std::size_t{1}];
    _txt_Flower = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    _txt_Flower->setText(formatted(text(90363, figure.isNumber() ? figure : Value(0)),
                                   global::GlobalTextStyle::COLOR_382E16, 1000, 20));
    _txt_Flower->setX(frameX + 100);
    _txt_Flower->setY(_bottom_bg->y());
    addChild(_txt_Flower);
    _txt_Order = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // A place of -1 means the player is not among the fans and picks the sentence without a
    // number.
    _txt_Order->setText(formatted(fans.place != -1 ? text(90364, fans.place) : text(90365),
                                  global::GlobalTextStyle::COLOR_382E16, 1000, 20));
    _txt_Order->setX(static_cast<int>(centre + 10));
    _txt_Order->setY(_bottom_bg->y());
    addChild(_txt_Order);

    // The fans' column ends where the bar begins: a longer list would run under the bar and past
    // the frame onto the navigation bar.
    screen::endListAt(*mList, _bottom_bg->y());
    // Read back from the list, because fitting it to the bar may have changed the height set
    // above.
    mListH = mList->height();
}

// The panel's own texts and bars go before the base class takes down the rest.
void PanelPVPFans::onREMOVED_FROM_STAGE(Event* _event) {
    clearUI();
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
