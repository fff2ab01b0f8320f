/*
 * Builds two pop-ups over the same backdrop, text box and list: the configured rewards, and the
 * stretch of the ranking around the player. Each initializeHandler draws the backdrop first,
 * because frameY and frameH read its position and height, then the text, then runs setList before
 * addList, which needs the list to exist. The ranking pop-up reuses setInfoText and setList but
 * fills the list itself from static data of PanelActivitySpendRank. Both keep their rows in mRows
 * and pass them to setListTimer. Tear-down runs from the derived panel to its parent.
 */
#include "com/pelvan/game/ui/panel/PanelActivitySpendRankInfo.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemSpendRankRows.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/panel/RankingListFrame.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

std::string formatted(const std::string& words, const std::vector<std::uint32_t>& colours, int lineMax) {
    return utils::Tools::formatLineX(words, utils::ColorList(colours), lineMax, 20, false, "left");
}

// Without a backdrop image the frame counts as starting at 0, and frameH falls back to the height
// that is passed to setPopPanelBg, so the layout sums still work: a current centre height of 900
// gives 779.
double frameY(const screen::PanelBase& p) { return p.mImg9_baseBg ? p.mImg9_baseBg->y() : 0; }
double frameH(const screen::PanelBase& p) {
    return p.mImg9_baseBg ? p.mImg9_baseBg->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;
}

}  // namespace

// ---- The reward table ----

PanelActivitySpendRankInfo::PanelActivitySpendRankInfo() = default;
PanelActivitySpendRankInfo::~PanelActivitySpendRankInfo() = default;

// The keys of the gift table are texts, so the places "1", "10" and "2" are turned into numbers
// before sorting and come out as 1, 2, 10. A gift that is not an object gives an empty array.
Value PanelActivitySpendRankInfo::tierRows(const Value& gift) {
    Value rows = Value::newArray();
    if (!gift.isObject()) return rows;
    for (const auto& [key, value] : gift.object()->members()) {
        const double n = platform::ToNumber(Value(key.str()));
        // A key that is not a finite number takes place 0 and so sorts ahead of the places from 1
        // up.
        rows.push(Value::newObject({{"indexID_s", std::isfinite(n) ? platform::ToInt32(n) : 0}, {"data_base", value}}));
    }
    return shape::sortEntries(rows, {{"indexID_s", shape::Up}});
}

void PanelActivitySpendRankInfo::setInfoText(const std::string& words) {
    // The former text goes first, so a second call replaces the text instead of stacking another
    // on it.
    screen::removeAndDispose(mTxt_info);
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setText(words);
    // The renderer stores this layout function itself; a shared_ptr captured in it would make the
    // renderer own itself and never be freed.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    mTxt_info->mLayoutFun = [info](const std::vector<Value>&) {
        if (auto t = info.lock()) {
            const auto frame = t->getTextSnapshotFrame();
            // Centres the text in a box of 615 by 105 that is itself centred on the stage and
            // starts at y 85. On a stage 655 wide, a text of 415 by 45 lands at x 100 + 20 = 120
            // and y 30 + 85 = 115.
            t->setX(static_cast<int>((615 - frame.width) / 2) + (GlobalData::s_mStageWidth - 615) / 2);
            t->setY(static_cast<int>((105 - frame.height) / 2) + 85);
        }
    };
    addChild(mTxt_info);
}

void PanelActivitySpendRankInfo::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(90259), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    setInfoText(formatted(global::text(90277), GlobalTextStyle::COLOR_W_B_Y_O, 28));
    setList();
    addList();
    addEventListener(events::MainEvent::CLOSE_PANEL_SELF, engine::events::listen(this, &PanelBase::onCLOSE_PANEL_SELF));
}

void PanelActivitySpendRankInfo::setList() { buildRankingListFrame(*this); }

void PanelActivitySpendRankInfo::addList() {
    if (!mList) return;
    mList->setY(frameY(*this) + 195);
    // The table ends at its frame's bottom: a longer one scrolls inside the frame instead of running
    // onto the navigation bar.
    mList->setHeight(static_cast<double>(GlobalData::s_center_height) - 230);
    // With the frame at y 60 and 700 high, the list starts at 255 and its end is set at 760.
    screen::endListAt(*mList, frameY(*this) + frameH(*this));
    mRows = tierRows(PanelActivitySpendRank::spendConfig()["gift"]);
    setListTimer(mList, mRows, element::ItemSpendRankInfo::registerRow(), false, -1);
}

void PanelActivitySpendRankInfo::onBTN_NAME_BACK() {
    // The chosen activity is set before the centre panel is requested, so it is already in place
    // when that panel is built.
    screen::PanelCenterActivity::s_activityFunObj = GlobalFunction::getActivityFun("spend_rank");
    GlobalFunction::showPanel_Center("center_activity", false, false, Value::null(), false);
}

void PanelActivitySpendRankInfo::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    screen::removeAndDispose(mTxt_info);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

// ---- The ranking around the player ----

PanelActivitySpendRankList::PanelActivitySpendRankList() = default;
PanelActivitySpendRankList::~PanelActivitySpendRankList() = default;

// With 10 entries, the player at index 4, 2 above and 3 below, this gives 2 to 7. The window is
// cut at both ends of the ranking: at index 1 with 3 above it starts at 0.
std::vector<std::size_t> PanelActivitySpendRankList::shownIndices(std::size_t count, std::int32_t mine,
                                                                  std::int32_t above, std::int32_t below) {
    std::vector<std::size_t> shown;
    const auto n = static_cast<long long>(count);
    if (mine >= 0 && mine < n) {
        // Negative settings count as 0, so the player's own index is always part of the window.
        for (long long i = std::max<long long>(0, mine - std::max(above, 0)); i <= std::min<long long>(n - 1, mine + std::max(below, 0)); ++i)
            shown.push_back(static_cast<std::size_t>(i));
    } else if (above > 0) {
        // Ten entries with above at 3 give 7, 8 and 9. The count was made signed beforehand, so 3
        // entries with above at 5 give -2, which is raised to 0 instead of wrapping round.
        for (long long i = std::max<long long>(0, n - above); i < n; ++i) shown.push_back(static_cast<std::size_t>(i));
    }
    return shown;
}

void PanelActivitySpendRankList::initializeHandler(engine::events::Event* _event) {
    // Calls the PanelBase version and not the parent panel's, which would build the reward
    // pop-up's backdrop, text and list as well.
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(20469), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    setInfoText(formatted(global::text(90289), GlobalTextStyle::COLOR_W_Y_Y_Y, 28));

    auto label = std::make_shared<element::ZAV_IconText>(global::text(20501), 0xFFFFFF, 20);
    label->setBgWidth(592);
    label->setX(25);
    label->setY((mImg9_baseBg ? mImg9_baseBg->height() : frameH(*this)) - label->height() - 37);
    auto amount = std::make_shared<element::ZAV_MutilTextFieldIcon>("", std::to_string(PanelActivitySpendRank::s_mCoinNum),
                                                                    "UI_money_coin_0_0000", 0xFFFFFF, 0xFFFFFF, 20);
    amount->setY(label->y());
    amount->setX(label->x() + 155);
    addChild(label);
    addChild(amount);
    // Kept as members because addList ends the list above the label, and the tear-down disposes of
    // both.
    mSpentLabel = label;
    mSpentAmount = amount;

    // A negative place picks the wording without a number. mPlace keeps the words before
    // colouring, which is what placeWords returns.
    const std::int32_t place = PanelActivitySpendRank::check_listHadMe();
    mPlace = place < 0 ? global::text(20472) : global::text(20471, place);
    mTxt_myRank = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_myRank->setText(formatted(mPlace, GlobalTextStyle::COLOR_W_Y_Y_Y, 1000));
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> line = mTxt_myRank;
    // The height is worked out once and captured by value, while x follows the stage width at each
    // layout.
    const double y = frameY(*this) + frameH(*this) - 75;
    mTxt_myRank->mLayoutFun = [line, y](const std::vector<Value>&) {
        if (auto t = line.lock()) {
            t->setX(static_cast<int>(GlobalData::s_mStageWidth * 0.5 + 90));
            t->setY(y);
        }
    };
    addChild(mTxt_myRank);
    setList();
    addList();
    // Added a second time, now after the list, so that the spending line and the place lie in
    // front of it.
    for (const auto& line : {mSpentLabel, mSpentAmount, std::shared_ptr<engine::display::DisplayObject>(mTxt_myRank)})
        if (line) addChild(line);
}

void PanelActivitySpendRankList::addList() {
    if (!mList) return;
    mList->setY(frameY(*this) + 195);
    mListH = static_cast<double>(GlobalData::s_center_height) - 273;
    // The list ends above the spending line, which stays readable over it.
    if (mSpentLabel) mListH = std::min(mListH, mSpentLabel->y() - mList->y() - 10);
    // With a centre height of 900, the list at y 255 and the label at 733, the limits are 627 and
    // 468, so the list becomes 468 high.
    mList->setHeight(mListH);
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingLeft(26);
    // The negative gap lets neighbouring rows overlap by 5.
    layout->setGap(-5);
    mList->setLayout(layout);

    // Every entry of the kept ranking takes its place, shown or not.
    const Value& ranking = PanelActivitySpendRank::s_rank_list;
    // A ranking that is not an array counts as empty: no index is the player's and no row is made.
    const std::size_t n = ranking.isArray() ? ranking.length() : 0;
    std::int32_t mine = -1;
    for (std::size_t i = 0; i < n; ++i) {
        Value entry = ranking[i];
        if (entry.isObject()) entry.set("indexID_s", static_cast<std::int32_t>(i + 1));
        // If several entries match, the last one decides the window.
        if (element::ItemSpendRankList::isOwn(ranking[i])) mine = static_cast<std::int32_t>(i);
    }
    const Value& show = PanelActivitySpendRank::spendConfig()["rank_show"];
    // rank_show holds the number of entries above the player first and the number below second.
    const auto above = platform::ToInt32(platform::ToNumber(show[std::size_t{0}]));
    const auto below = platform::ToInt32(platform::ToNumber(show[std::size_t{1}]));
    mRows = Value::newArray();
    for (std::size_t i : shownIndices(n, mine, above, below)) {
        Value row = screen::viewEntry(ranking[i]);
        // The row shows its place in the whole ranking, not in the window: indices 2 to 7 read as
        // places 3 to 8.
        row.set("indexID_s", static_cast<std::int32_t>(i + 1));
        mRows.push(row);
    }
    setListTimer(mList, mRows, element::ItemSpendRankList::registerRow(), false, -1);
}

void PanelActivitySpendRankList::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    // The parent's handler knows nothing of these three, so they are disposed of here before it
    // removes the explanatory text.
    screen::removeAndDispose(mTxt_myRank, mSpentLabel, mSpentAmount);
    PanelActivitySpendRankInfo::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
