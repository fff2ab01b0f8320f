/*
 * Lets the player pick items to sell, shows what the picks come to and sends the sale.
 * initializeHandler builds the tabs, and initOtherUIs then adds the buttons, the summary, the dust
 * box and the first list. setList and addList work as a pair: the first makes an empty list, the
 * second fills it from sellEntries. The picks live in the shared LimitedSelection::equipSell(),
 * while tempSelect holds how many automatic picks the next addList should make and is used up by
 * it. A sale runs from onTRIGGERED_btns through the confirmation to service_sell; applySale then
 * writes the player's record, and re_equip_sell redraws the screen from it.
 */
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"

#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MagicButton.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// Cuts a text at its '$' signs. Empty parts are kept, so a name's position still matches its
// index: "a$$c" gives "a", "" and "c". A text without '$' comes back as one name, and an empty
// text as one empty name.
std::vector<std::string> splitNames(const std::string& all) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t at; (at = all.find('$', start)) != std::string::npos; start = at + 1)
        names.push_back(all.substr(start, at - start));
    names.push_back(all.substr(start));
    return names;
}

std::string numberText(double v) { return Value(v).toString(); }

// The text of the player's amount of dust kind `i` in the record's list of dust by kind; a kind the
// record does not hold has no text.
std::string dustText(std::size_t i) {
    const Value& amount = GlobalData::s_userData()["attrs"]["dust"][i];
    return amount.isNullish() ? std::string() : amount.toString();
}

}  // namespace

// The function id is read once, here; a later change of the global does not reach a panel already
// made.
PanelEquipSellSelect::PanelEquipSellSelect() : mFunId(GlobalData::s_tempEquipFunId) {}

PanelEquipSellSelect::~PanelEquipSellSelect() = default;

// ---- Building ----

void PanelEquipSellSelect::initializeHandler(Event*) {
    // Taken off first, so that putting the panel on the stage again does not build the controls a
    // second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setRadioBar(PanelEquipSelect::typeTabs(), [this](Event* e) { tabBar_changeHandler(e); }, nullptr, 95.2, 40);
    // The first tab is chosen before initOtherUIs runs, because the addList call in there reads
    // the bar's index to decide which rows to show.
    if (mRadioBar) {
        mRadioBar->setSelectedIndex(0);
        mRadioBar->setX(15);
        mRadioBar->setY(84);
    }
    initOtherUIs();
}

// Builds from the background outwards, and the order matters: the buttons are placed from bg, the
// dust box from the clear button, and formatTxtInfo both places its text beside that button and
// sets the state of the two buttons. The list comes last and is put behind what is already there.
void PanelEquipSellSelect::initOtherUIs() {
    using element::ZAV_Scale9Button;
    bg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 630, 120, platform::geom::Rectangle(110, 60, 30, 15));
    bg->setX(std::trunc((GlobalData::s_mStageWidth - bg->width()) / 2));
    // Measured up from the centre area's height: at a height of 900 and a background 120 high, y
    // is 900 - 121 - 120 - 40 = 619.
    bg->setY(static_cast<double>(GlobalData::s_center_height_curr) - 121 - bg->height() - 40);
    addChild(bg);
    mBtn_clear = std::make_shared<ZAV_Scale9Button>(global::text(20228), 125, 45, ZAV_Scale9Button::BUTTON_SMALL, true, true);
    mBtn_sell = std::make_shared<ZAV_Scale9Button>(global::text(90191), 125, 45, ZAV_Scale9Button::BUTTON_SMALL, true, true);
    mBtn_clear->setX(bg->x() + 20);
    mBtn_sell->setX(bg->x() + bg->width() - mBtn_sell->width() - 25);
    // Both buttons share one handler, which tells them apart by the name given here.
    for (const auto& [button, name] : {std::pair{mBtn_clear, BTN_NAME_CLEAR}, std::pair{mBtn_sell, BTN_NAME_SELL}}) {
        button->setY(bg->y() + 30);
        button->setName(name);
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipSellSelect::onTRIGGERED_btns));
        addChild(button);
    }
    // The dispatcher is global, so this listener is kept in the panel's subscriptions, which
    // onREMOVED_FROM_STAGE clears.
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_EQUIP_SELL_DATA,
                           listen(this, &PanelEquipSellSelect::onUPDATE_DATA));
    _txt = std::make_shared<element::ZAV_IconText>(global::text(20458), 0xFFFFFF, 20);
    _txt->setX(7);
    _txt->setY(bg->y() + bg->height() + 3);
    _txt->setBgWidth(626);
    addChild(_txt);
    mBox_dust = getDustUIs();
    mBox_dust->setX(mBtn_clear->x() + mBtn_clear->width() - 30);
    mBox_dust->setY(mBtn_clear->y() + 93);
    addChild(mBox_dust);
    formatTxtInfo();
    setList();
    addList();
    // The sale's own tutorial group, when it is due.
    global::RuleHooks::guideCheck(stage::GuideTools::EQUIP_SELL_START_SPEAK);
}

// Redraws after a sale. The list is built before the summary because addList empties the
// selection; formatTxtInfo then counts no picks, disables the sell button and gives the other one
// its picking label.
void PanelEquipSellSelect::update() {
    setList();
    addList();
    // The guide hook is optional and is called only when one has been set.
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("A");
    formatTxtInfo();
    updateDustNum(mBox_dust.get());
}

// With tempSelect at 0 the new tab asks addList for no automatic picks. The picked array is
// replaced before the announcement, so that listeners do not count picks from the tab just left.
void PanelEquipSellSelect::tabBar_changeHandler(Event*) {
    tempSelect = 0;
    GlobalData::s_tempEquipSellArr = Value::newArray();
    shape::LimitedSelection::equipSell().announce();
    setList();
    addList();
}

// ---- The list ----

Value PanelEquipSellSelect::sellEntries(std::int32_t _tab) {
    // Builds one row for each item that passes the two filters below. A player without an item
    // record gets an empty array, which addList answers with its no-item text.
    const Value& record = GlobalData::s_userData();
    const Value& forge = record["attrs"]["equip_forge"];
    const Value& records = record["my_equips"];
    const std::string type = GlobalFunction::checkEquipType(_tab);
    // Built once before the loop, since every listed item is looked up in it to see whether it is
    // worn.
    const shape::WearerIndex wearers = shape::WearerIndex::ofPlayer();
    Value items = Value::newArray();
    if (records.isObject()) {
        for (const auto& [key, item] : records.object()->members()) {
            const std::string id = key.str();
            // Leaves out the item whose wash result is still to be kept or dropped. The comparison
            // is loose because the record's keys are strings while eqid may be a number: 57 has to
            // match "57".
            if (!forge.isNullish() && platform::LooseEquals(forge["eqid"], Value(id))) continue;
            // Tab 0 takes every type. On the other tabs the eid must contain the tab's type text,
            // so an item without an eid is listed on tab 0 only.
            if (_tab != 0 && (item["eid"].isNullish() || item["eid"].toString().find(type) == std::string::npos)) continue;
            const module::equip::Equip equip(id, item);
            Value entry = recordRow(item);
            entry.set("id", id);
            entry.set("status", 0);
            // A slot code of 0 or more means the item is worn. The value serves twice: it orders
            // the rows below, and addList keeps a row out of the automatic picks when it is below
            // zero.
            entry.set("sort_1", equip.getSellValue(wearers.slotCode(id) >= 0));
            items.push(std::move(entry));
        }
    }
    // Descending order: values 12, -5 and 30 come out as 30, 12, -5.
    return shape::sortEntries(items, {{"sort_1", shape::Down}});
}

// Replaces the list by an empty one of the right size; addList has to follow to put rows in it.
void PanelEquipSellSelect::setList() {
    shape::markListBusy(*this);
    delList();
    // If delList leaves a list in place, that one is kept rather than covered by a second.
    if (mList) return;
    auto layout = topRowsLayout();
    // The height left for rows: with a centre height of 900 it is 900 - 121 - 330 = 449.
    mListH = static_cast<double>(GlobalData::s_center_height_curr) - 121 - 330;
    mListY = 170;
    mList = addStageWideList(*this, layout, mListH, mListY);
    mList->setWidth(GlobalData::s_mStageWidth - 10);
    mList->setX(-10);
    // Index 0 puts the list behind the tabs, buttons and texts, which were added earlier and would
    // otherwise be covered. The parent is tested first because only a child of this panel can be
    // given an index in it.
    if (mList->parent() == this) setChildIndex(mList, 0);
}

// Fills the list for the chosen tab. The selection is emptied first, so picks never carry over
// from the rows shown before; without a tab bar the rows are those of tab 0.
void PanelEquipSellSelect::addList() {
    auto selection = shape::LimitedSelection::equipSell();
    selection.clear();
    const Value items = sellEntries(mRadioBar ? mRadioBar->selectedIndex() : 0);
    if (items.length() > 0) {
        // Picks up to tempSelect rows. The first test rules out locked items, the second those
        // with a negative sell value.
        const int picked = selection.autoPick(
            items, tempSelect, [](const Value& c) { return c["lock"].toBoolean(); },
            [](const Value& c) { return c["sort_1"].toNumber() < 0; });
        // The error is raised only when picks were asked for and none was possible, for example
        // when every row is locked. A tab change or a redraw after a sale asks for 0 and stays
        // quiet.
        if (tempSelect > 0 && picked == 0) GlobalFunction::popError(global::text(90115), false, "A_3002_1");
        // The request is used up here; otherwise the next rebuild, such as the one after a sale,
        // would pick items again unasked.
        tempSelect = 0;
        setListTimer(mList, items, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
        delTips();
    } else {
        // An empty tab drops the request too, so it cannot act on a later fill.
        tempSelect = 0;
        setTips(global::text(20505));
    }
}

// ---- The summary and the dust box ----

void PanelEquipSellSelect::formatTxtInfo() {
    // Refreshes the two summary lines and both buttons from the shared selection. The second line
    // counts the whole item record, whatever tab is open, and so includes the item with a pending
    // wash that the list leaves out.
    const auto picked = static_cast<int>(shape::LimitedSelection::equipSell().size());
    const std::string line1 = global::text(90192, picked, shape::LimitedSelection::EQUIP_SELL_LIMIT);
    const std::string line2 = global::text(20463, Tools::getElementNum(GlobalData::s_userData()["my_equips"]),
                                           GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]);
    setTxtInfo(Value(line1), Value(line2), Value::null());
    if (mBtn_sell) mBtn_sell->setEnabled(picked > 0);
    // The label follows what a press will do in onTRIGGERED_btns: text 20071 while something is
    // picked and the press clears, text 20228 while nothing is picked and the press picks.
    if (mBtn_clear) mBtn_clear->setText(global::text(picked > 0 ? 20071 : 20228));
}

// Makes the text field on the first call and afterwards only changes its text. Its place is taken
// from mBtn_clear at that first call, so the button has to be built and positioned before.
void PanelEquipSellSelect::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    if (!mTxt_info) {
        mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        mTxt_info->setTouchable(false);
        mTxt_info->setWidth(GlobalData::s_mStageWidth / 2);
        auto format = std::make_shared<platform::text::TextFormat>(GlobalTextStyle::style_format(14, 0xFFFFFF, "left", false, ""));
        format->leading = 0;
        mTxt_info->setTextFormat(format);
        mTxt_info->setIsHTML(true);
        if (mBtn_clear) {
            mTxt_info->setX(mBtn_clear->x() + mBtn_clear->width() + 20 + 20);
            mTxt_info->setY(mBtn_clear->y() - 15);
        }
        addChild(mTxt_info);
    }
    setTxtInfoCo(_a, _b, _c);
}

// A null line is turned into an empty one instead of being dropped, so three lines are always
// formatted; formatTxtInfo passes null as the third.
void PanelEquipSellSelect::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    if (!mTxt_info) return;
    Value lines = Value::newArray();
    for (const Value* line : {&_a, &_b, &_c})
        lines.push(Tools::formatLineX(line->isNullish() ? std::string() : line->toString(), GlobalTextStyle::COLOR_0x4B2C1B,
                                      1000, 20, false, "left"));
    mTxt_info->setText(Tools::formatHtmlTextBr(lines, "left"));
}

// Recounts the picks without rebuilding the rows, which would clear the selection.
void PanelEquipSellSelect::onUPDATE_DATA(Event*) { formatTxtInfo(); }

// Builds four icon and amount pairs. The amounts carry indexed names, by which updateDustNum finds
// them again.
std::shared_ptr<engine::display::Sprite> PanelEquipSellSelect::getDustUIs() {
    auto box = std::make_shared<engine::display::Sprite>();
    for (int i = 0; i < 4; ++i) {
        auto icon = GlobalFunction::createImage("UI_magic_money_000" + std::to_string(i), false);
        icon->setScaleX(0.6);
        icon->setScaleY(0.6);
        icon->setName("dustIcon" + std::to_string(i));
        // The width is read after scaling. Each pair takes the icon plus the 65 points of its
        // text: with an icon 30 wide the pairs start at 0, 95, 190 and 285.
        icon->setX(i * (icon->width() + 65));
        box->addChild(icon);
        auto text = GlobalTextStyle::getTextField(dustText(static_cast<std::size_t>(i)), 20,
                                                  element::ZAV_MagicButton::TXT_COLOR[static_cast<std::size_t>(i)], "left",
                                                  65, 35, "");
        text->setName("dustTxt" + std::to_string(i));
        text->setX(icon->x() + icon->width());
        text->setY(2);
        box->addChild(text);
    }
    // Flattening draws the box as one fixed picture, so a later change to a child needs another
    // flatten to be seen.
    box->flatten();
    return box;
}

// Rewrites the four amounts from the player's record in place, leaving the icons as they are.
void PanelEquipSellSelect::updateDustNum(engine::display::Sprite* _box) {
    if (!_box) return;
    for (int i = 0; i < 4; ++i) {
        auto text = std::dynamic_pointer_cast<engine::text::TextField>(_box->getChildByName("dustTxt" + std::to_string(i)));
        if (!text) continue;
        text->setText(dustText(static_cast<std::size_t>(i)));
    }
    // Without this the box would go on showing the old amounts.
    _box->flatten();
}

// ---- Yield and confirmation ----

Value PanelEquipSellSelect::getEquipSellAttrs(const Value& _arr) {
    // Adds up the yield of the given ids; anything but an array gives totals of zero.
    double gold = 0, mark = 0;
    double dust[4] = {0, 0, 0, 0};
    if (_arr.isArray()) {
        for (const Value& id : _arr.array()->items) {
            const module::equip::Equip equip(id.toString());
            gold += equip.getSellGold(-1);
            mark += equip.getSellMark(-1);
            const std::vector<double> d = equip.getSellDust();
            // At most four kinds are read, to stay inside the totals. An item yielding 5, -1, 0
            // and 2 adds 5, 0, 0 and 2.
            for (std::size_t k = 0; k < d.size() && k < 4; ++k)
                if (d[k] >= 0) dust[k] += d[k];
        }
    }
    return Value::newObject(
        {{"gold", gold}, {"mark", mark}, {"dust", Value::newArray({dust[0], dust[1], dust[2], dust[3]})}});
}

// Puts together the confirmation text from the star counts, the gold and the other yields. Both
// name lists come as one text each, with '$' between the names.
std::string PanelEquipSellSelect::sellMessage(const Value& _arr) {
    const Value totals = getEquipSellAttrs(_arr);
    const std::vector<std::string> dustNames = splitNames(global::text(90197));
    const std::vector<std::string> starNames = splitNames(global::text(90211));
    // What the sale yields beside the gold, each amount and its name a space apart, the kinds a
    // comma apart, the list after the gold.
    std::string yield;
    // Every part starts with its own comma because it follows the gold: 3 of a kind is added as ",
    // [3] " and the name.
    const auto yieldOf = [&yield](double amount, const std::string& name) {
        yield += ", [" + numberText(amount) + "] " + name;
    };
    if (totals["mark"].toNumber() > 0) yieldOf(totals["mark"].toNumber(), global::text(20272));
    // Kinds that yield nothing are left out; a kind beyond the end of the name list shows its
    // amount with an empty name.
    for (std::size_t i = 0; i < 4; ++i) {
        const double d = totals["dust"][i].toNumber();
        if (d > 0) yieldOf(d, i < dustNames.size() ? dustNames[i] : std::string());
    }
    int stars[6] = {0, 0, 0, 0, 0, 0};
    const Value& records = GlobalData::s_userData()["my_equips"];
    if (_arr.isArray()) {
        for (const Value& id : _arr.array()->items) {
            const Value& eid = records[id.toString()]["eid"];
            if (eid.isNullish()) continue;
            const std::string text = eid.toString();
            // The star count is the last character of the eid: one ending in "4" counts as four
            // stars. An empty eid, or an ending outside 1 to 6, is not counted, which also keeps
            // the index n - 1 inside the array.
            const int n = text.empty() ? 0 : text.back() - '0';
            if (n >= 1 && n <= 6) ++stars[n - 1];
        }
    }
    // Only star counts that occur are written: two three-star items and one five-star item give
    // "{2}" with the third name, then "{1}" with the fifth.
    std::string starText;
    for (std::size_t j = 0; j < 6; ++j)
        if (stars[j] > 0)
            starText += "{" + std::to_string(stars[j]) + "}" + (j < starNames.size() ? starNames[j] : std::string());
    return global::text(90079, starText, numberText(totals["gold"].toNumber()), yield);
}

// ---- Buttons and the sale ----

void PanelEquipSellSelect::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    auto selection = shape::LimitedSelection::equipSell();
    if (button->name() == BTN_NAME_CLEAR) {
        // One button does both jobs. The size is read before the picks are emptied, because it
        // decides the outcome: nothing picked asks addList for the full limit, otherwise for none.
        tempSelect = selection.size() == 0 ? shape::LimitedSelection::EQUIP_SELL_LIMIT : 0;
        GlobalData::s_tempEquipSellArr = Value::newArray();
        GlobalData::s_tempEquipSellItem = Value::newObject();
        setList();
        addList();
        // Announced after addList, so that listeners count the picks just made.
        selection.announce();
    } else if (button->name() == BTN_NAME_SELL) {
        // An empty selection ends in an alert. Otherwise the message is worked out from the picks
        // at the time of the press, and the sale is sent once the player agrees.
        shape::ActionPipeline(*this)
            .check([selection] { return selection.size() == 0; },
                   [] { GlobalFunction::popAlert(global::text(90010), global::text(97003), std::nullopt, true); })
            .confirm("", Tools::formatLineX(sellMessage(selection.ids()), GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"))
            .run([this] { service_sell(); });
    }
}

bool PanelEquipSellSelect::applySale(const Value& _re, const std::vector<std::string>& _sold) {
    // Without a player record there is nothing to write to, and false is returned.
    if (!GlobalData::s_userData().isObject()) return false;
    // The server sold the items whatever else the reply carries.
    const utils::ReplyFields fields(_re, net::SendServiceRPCFun::ACTION_5005);
    // The list pointer may be null; it is passed on all the same, because the sold items must
    // leave the record in either case.
    global::EquipRecords::sellEquips(_sold, fields.list("data"));
    return true;
}

// The ids are copied into plain strings and captured by value, so the reply removes exactly the
// items that were sent, even if the selection has changed by then. The first handler works on the
// player's record alone, the second on the panel.
void PanelEquipSellSelect::service_sell() {
    std::vector<std::string> sold;
    const Value ids = shape::LimitedSelection::equipSell().ids();
    for (std::size_t i = 0; i < ids.length(); ++i) sold.push_back(ids[i].toString());
    Value picked = Value::newArray();
    for (const std::string& id : sold) picked.push(Value(id));
    net::SendServiceRPCFun::send_user_equip_sell(
        guardedReply(
            *this, [sold](const Value& re) { return applySale(re, sold); },
            [this](const Value& re, bool) { re_equip_sell(re); }),
        Value::newObject({{"eqids", picked}}));
}

// Runs after applySale, so the list, the bag count and the dust amounts that update draws are
// those left by the sale.
void PanelEquipSellSelect::re_equip_sell(const Value&) {
    auto& sounds = sound::SoundManager::getOnlyExample();
    sounds.playSound("E_9005", 0.2);
    sounds.playSound("E_9021", 0.4);
    update();
}

// ---- Tear-down ----

void PanelEquipSellSelect::onREMOVED_FROM_STAGE(Event* _event) {
    // Goes first, so that no update event reaches the summary while its parts are being disposed
    // of.
    subscriptions().clear();
    // The selection is global and would otherwise outlive the screen, leaving picks behind for the
    // next time it opens.
    shape::LimitedSelection::equipSell().clear();
    if (mBox_dust) utils::EngineTools::removeChildrenClear(mBox_dust.get(), true, true);
    removeAndDispose(mBox_dust, mTxt_info, mBtn_clear, mBtn_sell, mImgBg, _txt, bg);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    tempSelect = 0;
}

}  // namespace com::pelvan::game::ui::screen
