/*
 * Shows the prizes a player can collect in three tabs, with a count badge on each. The opening
 * request is sent once the tab bar exists, and mAnswered holds back every build until its answer
 * comes. The prizes live in the shared GiftsContext, which replies write and the badges and rows
 * read. From then on each tab choice or update event runs setUI, setList and addList, in that
 * order, and addList alone decides what differs between the tabs. If a tab needs the player
 * records, they are requested separately and the tab is rebuilt when they arrive.
 */
#include "com/pelvan/game/ui/panel/PanelPVPaward.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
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

std::string formatted(int id, const std::vector<std::uint32_t>& colours, int lineMax, int size) {
    return utils::Tools::formatLineX(text(id), utils::ColorList(colours), lineMax, size, false, "left");
}

}  // namespace

// The panel keeps no copy of the prizes; reading them through the context at each use is what
// makes a newly stored reply show at the next build.
const Value& PanelPVPaward::gift_data() { return gifts::GiftsContext::current().data(); }

PanelPVPaward::PanelPVPaward() = default;
PanelPVPaward::~PanelPVPaward() = default;

// -1 stands for the time before initializeHandler has made the controller.
std::int32_t PanelPVPaward::shownTab() const { return mTabs ? mTabs->shown() : -1; }

void PanelPVPaward::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_PANELPVPAWARD,
                           listen(this, &PanelPVPaward::onUPDATE_PANELPVPAWARD));
    // After a refused retry (a prize the server gave already) the prizes are asked for again.
    subscriptions().listen(GlobalData::s_mEventDispatcher, global::ShownRefresh::REFRESH_SHOWN, [this](Event*) {
        // Before the first answer the opening request is still to be answered and will bring the
        // prizes itself, so no second one is sent.
        if (mAnswered) askGifts(false);
    });
    setPopPanelBg(text(20011), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);

    // This clean-up removes the texts and the list but leaves the badges, which belong to all
    // three tabs.
    mTabs = std::make_unique<shape::TabController>(*this, GlobalData::s_tempPVP_Elite_award_tab_id, [this] {
        clearUI();
        delList();
    });
    // All three tabs share one build step, because addList looks up the selected index itself.
    for (int i = 0; i < 3; ++i)
        mTabs->add({.offAtCreation = nullptr, .onChange = nullptr, .onOffTap = nullptr, .build = [this](shape::TabToken) {
                        // Before the opening's answer only the tab is remembered; the answer builds it.
                        if (mAnswered) update();
                    }});
    const Value tabs = Value::newArray({Value::newObject({{"label", text(90260)}}),
                                        Value::newObject({{"label", text(90261)}}),
                                        Value::newObject({{"label", text(90262)}})});
    setSmallTabBar(tabs, mTabs->changeHandler(),
                   [this](Event* e) {
                       // The controller hears of the finished tab bar before the request goes out,
                       // since the answer calls start() on it.
                       mTabs->creationComplete();
                       (void)e;
                       askGifts(true);
                   },
                   160, 55, 20);
    if (mTabBar) {
        mTabBar->setX(40);
        mTabBar->setY(90);
    }
}

// The first callback only stores data and does not touch the panel; the second one uses `this` to
// redraw. Unreadable data is not stored, so the redraw then works from what the context already
// held. `opening` chooses between the first start of the tabs and a plain refresh.
void PanelPVPaward::askGifts(bool opening) {
    net::SendServiceRPCFun::send_user_get_gifts(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                if (gifts::giftsReadable(data)) gifts::GiftsContext::current().store(data);
            },
            [this, opening](const Value& re) {
                if (opening) _refun_user_get_gifts(re);
                else onUPDATE_PANELPVPAWARD(nullptr);
            }),
        Value::null());
}

void PanelPVPaward::_refun_user_get_gifts(const Value&) {
    // The flag must be up before start(), because the tabs' build step does nothing while it is
    // down.
    mAnswered = true;
    buildBadges();
    if (mTabs) mTabs->start();
}

// Runs again at each update, so the old badges are removed first. The steps add up, which places
// the badges at x = 180, 345 and 505.
void PanelPVPaward::buildBadges() {
    removeBadges();
    const Value& data = gift_data();
    const char* kinds[] = {"battle", "fans", "audition"};
    double x = 180;
    const double steps[] = {0, 165, 160};
    for (std::size_t i = 0; i < 3; ++i) {
        const int count = platform::ToInt32(screen::PanelCenterTaskAward::checkExtremeAward(data, kinds[i]));
        mTags[i] = GlobalFunction::getTagPopTip(count, false);
        x += steps[i];
        mTags[i]->setX(x);
        mTags[i]->setY(110);
    }
    for (auto& tag : mTags) {
        // All three take the first badge's height as their pivot, so they are raised by the same
        // amount even if their own heights differ.
        tag->setPivotY(mTags[0]->height());
        addChild(tag);
    }
}

// Clearing each pointer lets this run both before a rebuild and at removal from the stage without
// disposing a badge twice.
void PanelPVPaward::removeBadges() {
    for (auto& tag : mTags)
        if (tag) {
            tag->removeFromParent(true);
            tag.reset();
        }
}

// Serves the update event and, with a null event, the refresh reply. An event before the first
// answer is dropped, as the opening builds everything anyway.
void PanelPVPaward::onUPDATE_PANELPVPAWARD(Event*) {
    if (!mAnswered) return;
    buildBadges();
    update();
}

// The texts and the list must exist before addList, which fills both and skips whichever is
// absent.
void PanelPVPaward::update() {
    if (!mAnswered) return;
    setUI();
    setList();
    addList();
}

void PanelPVPaward::clearUI() { screen::removeAndDispose(txt_infor, txt_battleinfo); }

void PanelPVPaward::setUI() {
    clearUI();
    txt_infor = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    txt_infor->setX(50);
    txt_infor->setY(160);
    addChild(txt_infor);

    txt_battleinfo = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    txt_battleinfo->setText(formatted(90304, {0xFFCC66, 0xFF0000, 0xFF0000, 0xFFFF00}, 21, 25));
    // The function is stored inside the text it moves, so a shared pointer here would make the
    // text own itself and never be freed.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> notice = txt_battleinfo;
    txt_battleinfo->mLayoutFun = [notice](const std::vector<Value>&) {
        auto t = notice.lock();
        if (!t) return;
        // The width is measured when the layout runs, so the notice is centred by its real size: a
        // stage of 640 and a text of 201 give 439 >> 1 = 219.
        t->setX(static_cast<int>(GlobalData::s_mStageWidth - t->getTextSnapshotFrame().width) >> 1);
        t->setY(GlobalData::centerRealHeight() >> 1);
    };
    addChild(txt_battleinfo);
}

void PanelPVPaward::setList() {
    shape::markListBusy(*this, 0.3);
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setGap(5);
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    // The height and y suit tabs 0 and 1; addList moves the list for tab 2.
    mList = screen::addStageWideList(*this, layout, static_cast<double>(GlobalData::s_center_height) - 305, 270);
}

// Lets one request run at a time, since addList may call this at every build while the records are
// lacking.
void PanelPVPaward::askPlayers() {
    if (mAskingPlayers) return;
    mAskingPlayers = true;
    net::SendServiceRPCFun::send_user_get_my_extreme(
        screen::guardedReply(
            *this, [](const Value& re) { GlobalData::s_useExtreme(re[net::SendAndSelect::DATA]); },
            [this](const Value&) {
                // Cleared before the rebuild, so that the addList it leads to can ask again if
                // records are still needed. Without a list there is no rebuild, which also
                // prevents an endless round of requests.
                mAskingPlayers = false;
                // Only a list that came makes the texts; otherwise the rows stay as they are.
                if (gifts::recordPlayers().isArray() && mTabs) mTabs->rebuild();
            }),
        Value::null());
}

// How far above the frame's outer edge its border ends.
constexpr double kFrameFoot = 20;

void PanelPVPaward::addList() {
    const std::int32_t t = mTabBar ? mTabBar->selectedIndex() : shownTab();
    // Hidden first and shown again further down only if the tab's content calls for the notice.
    if (txt_battleinfo) txt_battleinfo->setVisible(false);
    if (mList) {
        // Tab 2 starts 60 higher and is 60 taller, so the lower edge is the same for all: with a
        // centre height of 900, both 270 + 595 and 210 + 655 end at 865.
        mList->setY(t == 2 ? 210 : 270);
        mListH = static_cast<double>(GlobalData::s_center_height) - (t == 2 ? 245 : 305);
        mList->setHeight(mListH);
        // The rows end inside the frame, whose foot stands on the navigation bar.
        if (mImg9_baseBg) screen::endListAt(*mList, mImg9_baseBg->y() + mImg9_baseBg->height() - kFrameFoot);
        // Read back because ending the list at the frame may have changed the height just set.
        mListH = mList->height();
    }
    struct TabText {
        int id;
        std::vector<std::uint32_t> colours;
        int lineMax;
    };
    static const TabText texts[] = {{90291, {0xFFFFFF, 0xFFFFFF, 0xD23939, 0xFFFFFF}, 27},
                                    {90292, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF0000}, 27},
                                    {90265, {0xFFFFFF, 0xFF0000, 0xFF0000, 0xFFFF00}, 28}};
    // An index outside the table, such as -1 when no tab is selected, falls back to tab 0 and
    // keeps the lookup in range.
    const std::int32_t tab = t < 0 || t > 2 ? 0 : t;
    if (txt_infor) txt_infor->setText(formatted(texts[tab].id, texts[tab].colours, texts[tab].lineMax, 20));

    const Value users = gifts::recordPlayers();
    const gifts::TabContent content = gifts::tabContent(tab, gift_data(), gifts::extremeTable(), users);
    if (content.notice && txt_battleinfo) txt_battleinfo->setVisible(true);
    // The rows at hand are still shown below; the reply replaces them through a rebuild.
    if (content.needsPlayers) askPlayers();
    mRows = content.rows;
    // The content names its row class as well as its rows, so the registry supplies the matching
    // row type for each tab.
    if (mList) setListTimer(mList, mRows, element::ItemRowRegistry::type(content.rowClass), false, -1);
}

// The panel's own badges, tabs and texts are taken down before the base class does its part of the
// removal.
void PanelPVPaward::onREMOVED_FROM_STAGE(Event* _event) {
    removeBadges();
    if (mTabs) mTabs->end();
    screen::removeAndDispose(txt_infor, txt_battleinfo);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
