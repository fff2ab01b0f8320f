/*
 * Builds a task row from its record and fits it to the height of its text. init() makes the
 * background and calls setUI(), which finds the reward, works out progress and whether the button
 * is enabled by the task's kind, and fills the description. The description's layout callback runs
 * layoutText(), which may raise the background and then places the button and the reward by its
 * final height. setUI() also leaves the reward and its message in mAwardItem and mMsg, from where
 * the claim takes them.
 */
#include "com/pelvan/game/ui/element/ItemTaskAward.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RuleCalculators.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::GlobalTextStyle;
using utils::Tools;
using Kind = TaskRowRecord::Kind;
using platform::Value;

namespace {

using global::text;

std::string replaceFirst(const std::string& info, const Value& with) {
    return GlobalLanguageStr::replaceStrArr(info, {with});
}

const Value& attrs() { return GlobalData::s_userData()["attrs"]; }

// Seconds left until the date (ms), never below 0.
double secondsLeft(const Value& endTime) {
    const double ms = endTime.isDate() ? endTime.dateMs() : platform::ToNumber(endTime);
    // The end time is in milliseconds and the clock in seconds: an end of 1000000 at second 940
    // leaves 60, and at second 1100 it leaves 0.
    const double left = ms * 0.001 - net::SendAndSelect::s_systemTimer_nowSecond;
    return left > 0 ? left : 0;
}

std::string timeLine(const Value& dataBase) {
    const std::string line =
        GlobalLanguageStr::getLanguageStr(Value(20130), Tools::timeFormatToDate(Tools::toInt(secondsLeft(dataBase["end_time"])), false));
    return Tools::formatLineX(line, GlobalTextStyle::COLOR_0x990000, 20, 20, false, "left");
}

// The name of the stage `id` in a stage table; the id itself when the table has no such stage.
std::string stageName(const Value& table, const std::string& id) {
    const Value& name = table[id]["name"];
    return name.isNullish() ? id : name.toString();
}

// Strict on purpose of the checks below: a number such as 1 or a text does not count as true, so a
// check without a real boolean leaves the task undone.
bool isTrue(const Value& v) { return v.isBool() && v.asBool(); }

}  // namespace

ItemTaskAward::ItemTaskAward() {
    mMsg.clear();
    mAwardItem = Value::undefined();
}

ItemTaskAward::~ItemTaskAward() = default;

// A tap on the row itself does nothing; the button has its own handler, onTRIGGERED_btn().
void ItemTaskAward::onTRIGGERED(Event*) {}

void ItemTaskAward::onREMOVED_FROM_STAGE(Event*) {
    // The reward's box is emptied and disposed before clear() deals with the rest of the row, and
    // the pointer is dropped last.
    if (m_uiBox) {
        utils::EngineTools::removeChildrenClear(m_uiBox.get(), true, true);
        m_uiBox->dispose();
    }
    clear();
    mAwardItem = Value::null();
    m_uiBox = nullptr;
}

void ItemTaskAward::clearChildren() {
    // The label is not a child of every row: a row that never showed it disposes it here.
    if (_progress && !_progress->parent()) _progress->dispose();
    ItemBase::clearChildren();
    // The base class has cleared the children by now; with these pointers null, a layout callback
    // that comes late finds nothing to place and returns.
    m_uiBox = nullptr;
    _bg = nullptr;
    btn = nullptr;
    _progress = nullptr;
    mDescription = nullptr;
}

// The argument is not used: setUI() reads everything from record().
void ItemTaskAward::init(const Value&) {
    _bg = GlobalFunction::createScale9Image(UI_BG, static_cast<int>(GlobalData::s_mStageWidth - 30), 110,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    // Put at index 0 so that it lies behind all the content added later.
    addChildAt(_bg, 0);
    setUI();
}

void ItemTaskAward::layoutWH() {
    if (_bg) {
        setWidth(_bg->width());
        setHeight(_bg->height());
    }
    tweenX(false, false);
}

std::shared_ptr<engine::display::Image> ItemTaskAward::hotBadge() {
    auto badge = GlobalFunction::createImage(UI_HOT);
    badge->setX(_bg->x() + _bg->width() - badge->width() - 5);
    badge->setY(5);
    addChild(badge);
    return badge;
}

void ItemTaskAward::setUI() {
    // Needs the background, which gives the ruler and the places of the badge, the reward and the
    // progress label.
    TaskRowRecord row = record();
    const std::string id = row.id();
    mKind = TaskRowRecord::kindOf(id);
    btn = std::make_shared<ZAV_Scale9Button>(text(20173), 125, 45, UI_BTN, true, true);
    _rulerLeft = static_cast<int>(_bg->x() + 180);

    // The reward: the last type the gift enumerates.
    std::string awardType;
    // A gift that is no object, or an empty one, leaves a null reward and an empty type.
    mAwardItem = Value::null();
    if (row.gift().isObject())
        for (const auto& [type, item] : row.gift().object()->members()) {
            awardType = type;
            mAwardItem = item;
        }
    // Stored in the record, where onTRIGGERED_btn() and layoutText() ask for the gift type again.
    row.setGiftType(awardType);

    std::shared_ptr<lattice::controls::Scroller> owner;
    // Stays null when the row stands in no list; otherwise the list is handed on as a shared
    // pointer taken from the list itself.
    if (auto* list = getOwner()) owner = std::static_pointer_cast<lattice::controls::List>(list->shared_from_this());
    const bool soul = awardType == "avatar_soul" || awardType == "equip_soul";
    global::AwardView view;
    // Heroes and equipment are drawn at 0.8. A soul reward is drawn through its "_random" type
    // without an item, as in avatar_soul_random, since which soul it will be comes with the
    // answer.
    if (awardType == "avatar" || awardType == "equip")
        view = GlobalFunction::getAwardByType(awardType, mAwardItem, false, Value::null(), "", true, 0.8, owner);
    else if (soul)
        view = GlobalFunction::getAwardByType(awardType + "_random", Value::null(), false, Value::null(), "", true, 0.8, owner);
    else
        view = GlobalFunction::getAwardByType(awardType, mAwardItem, false, Value::null(), "", true, 1.0, owner);
    mMsg = view.msg;

    m_uiBox = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<engine::display::DisplayObject> icon = view.ui;
    if (icon) {
        // A paid gift with a count above 0 shows the card picture in place of its single reward.
        // The first picture has no parent yet, so it is disposed here before the pointer is
        // replaced; the message from the view stays in use.
        if (TaskRowRecord::holds(id, TaskRowRecord::MARK_PAYGIFT) && platform::ToNumber(attrs()["pay_gift_count"]) > 0) {
            icon->dispose();
            icon = GlobalFunction::createImage(UI_CARD);
            icon->setScaleX(0.8);
            icon->setScaleY(0.8);
        }
        icon->setX(10);
        icon->setY(soul ? 10 : 15);
        // A time_pay_loop task whose gift has no picture of its own still gets the card.
        m_uiBox->addChild(icon);
    } else if (id.find("time_pay_loop") != std::string::npos) {
        auto card = GlobalFunction::createImage(UI_CARD);
        card->setScaleX(0.8);
        card->setScaleY(0.8);
        card->setX(10);
        m_uiBox->addChild(card);
    }
    m_uiBox->setX(static_cast<int>(_bg->x() + 25));
    addChild(m_uiBox);
    // Starts as not done; the kinds below raise it to 1.
    row.setTaskResult(0);

    // What the kind shows and whether it may be claimed.
    std::string description = row.info();
    // The defaults count as reached, 1 of 1, so a kind that sets no numbers gets the colour of a
    // finished task.
    double current = 1;
    int goal = 1;
    std::string progress;
    bool hot = false;
    switch (mKind) {
        case Kind::DailyOrVipGift:
            progress = GlobalLanguageStr::getLanguageStr(Value(20136), 1, 1);
            row.setTaskResult(1);
            break;
        case Kind::RatingGift:
            row.setTaskResult(1);
            break;
        case Kind::RechargeGift: {
            // Amounts are shown tenfold: a need of 6 is a goal of 60, and 4.5 paid counts as 45,
            // which leaves the button disabled and the label red.
            goal = platform::ToInt32(platform::ToNumber(row.need()) * 10);
            const int paid = Tools::toInt(platform::ToNumber(attrs()["pay_gift"]) * 10);
            description = replaceFirst(row.info(), Value(goal));
            const bool claimable = paid >= goal;
            row.setTaskResult(claimable ? 1 : 0);
            btn->setEnabled(claimable);
            current = paid;
            progress = GlobalLanguageStr::getLanguageStr(Value(20136), paid, goal);
            hot = true;
            break;
        }
        case Kind::ArenaRank: {
            const Value check = screen::PanelCenterTaskAward::checkTask(id, row.value(), row.dataBase());
            description = replaceFirst(row.info(), check["need"]);
            // The label is fixed at 1 of 1 for this kind; the check shows in the button alone.
            progress = GlobalLanguageStr::getLanguageStr(Value(20136), 1, 1);
            if (!isTrue(check["ok"])) btn->setEnabled(false);
            row.setTaskResult(1);
            break;
        }
        case Kind::Task: {
            // The goal is kept twice: goalText goes into the description and may be a stage name,
            // while goal is the number that progress is measured against.
            std::string goalText = row.need().isNullish() ? std::string() : row.need().toString();
            const Value check = screen::PanelCenterTaskAward::checkTask(id, row.value(), row.dataBase());
            current = platform::ToNumber(check["curr"]);
            goal = platform::ToInt32(platform::ToNumber(check["need"]));
            const std::string needTimesTen = platform::NumberToString(platform::ToNumber(row.need()) * 10);
            if (id == "pass_map_main" || id == "pass_map_main_hard") {
                goalText = stageName(GlobalData::s_mConfig_battle_main, goalText);
            } else if (id == "pass_map_ploy") {
                // The ploy stages have a table of their own; a stage missing from its table is
                // shown by its id.
                goalText = stageName(GlobalData::s_mConfig_battle_ploy, goalText);
            } else if (id == "pay") {
                goalText = needTimesTen;
                // For "pay" the text and both numbers grow tenfold: 3 of 6 becomes 30 of 60. The
                // two timed payment tasks change the text alone, and their numbers stay as
                // checkTask() gives them.
                current *= 10;
                goal *= 10;
            } else if (id == "time_pay" || id == "time_pay_loop") {
                goalText = needTimesTen;
            }
            // Made whole after the tenfold step, so that 4.5 becomes 45; doing it earlier would
            // lose the half.
            current = Tools::toInt(current);
            description = replaceFirst(row.info(), Value(goalText));
            // have_avatar asks for several heroes, so its counts stand in the description, one
            // line per hero.
            if (id != "have_avatar") progress = GlobalLanguageStr::getLanguageStr(Value(20136), current, goal);
            const bool ok = isTrue(check["ok"]);
            if (!ok) btn->setEnabled(false);
            // A pay task below the required level keeps its button disabled even when the amount
            // is reached; claim() tests the level again.
            if (id == "pay" && platform::ToNumber(GlobalData::s_userData()["lv"]) < platform::ToNumber(row.lvMax()))
                btn->setEnabled(false);
            row.setTaskResult(ok ? 1 : 0);
            break;
        }
    }

    // Made for every kind, because layoutText() measures with it, but added to the row for two
    // kinds only. For the others clearChildren() has to dispose it.
    _progress = std::make_shared<ZAV_TextField>(progress, 300, 35, true);
    _progress->setFontColor(current >= goal ? 0x3300 : 0x990000);
    _progress->setFontSize(15);
    _progress->setX(_rulerLeft - 50);
    _progress->setY(_bg->height() - 60);
    if (mKind == Kind::Task || mKind == Kind::RechargeGift) addChild(_progress);

    addChild(btn);
    btn->addEventListener(Event::TRIGGERED, listen(this, &ItemTaskAward::onTRIGGERED_btn));
    mDescription = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // Set before setText() below, so that a layout caused by the new text finds the callback. It
    // holds the bare row pointer and tests mDescription, which clearChildren() sets to null.
    mDescription->mLayoutFun = [this](const std::vector<Value>&) {
        if (mDescription) layoutText(mDescription->getTextSnapshotFrame());
    };

    std::string html;
    if (id == "time_pay" || id == "time_pay_loop" || id == "time_login") {
        html = Tools::formatHtmlTextBr(
            Value::newArray({timeLine(row.dataBase()),
                             Tools::formatLineX(description, GlobalTextStyle::COLOR_task_2, 20, 20, false, "left")}),
            "left");
        hot = true;
    } else if (id == "have_avatar") {
        hot = true;
        // The first paragraph is the time left, the second the task's text with its placeholder
        // emptied, followed by the heroes.
        Value paragraphs = Value::newArray(
            {timeLine(row.dataBase()),
             Tools::formatLineX(replaceFirst(row.info(), Value("")), GlobalTextStyle::COLOR_task, 20, 20, false, "left")});
        const Value& heroes = row.taskMoreBase();
        for (std::size_t i = 0; i < heroes.length(); ++i) {
            const Value& need = heroes[i];
            // The hero object serves just for its star and name and is cleared once its line is
            // written.
            auto hero = global::RuleCalculators::hero(need["aid"].toString(), Value::null(), false);
            const std::string line = GlobalLanguageStr::getLanguageStr(Value(20205), hero->getStar(), hero->name()) +
                                     " : " + need["curr"].toString() + "/" + need["need"].toString();
            // The line ends in a count such as 1/3, red while the player has fewer than needed and
            // green from 3/3 on.
            const bool short_ = platform::ToNumber(need["curr"]) < platform::ToNumber(need["need"]);
            paragraphs.push(Tools::formatLineX(line, short_ ? GlobalTextStyle::COLOR_0x990000 : GlobalTextStyle::COLOR_0x003300,
                                               20, 15, false, "left"));
            hero->clear();
        }
        html = Tools::formatHtmlTextBr(paragraphs, "left");
    } else {
        html = Tools::formatLineX(description, GlobalTextStyle::COLOR_task_2, 15, 20, false, "left");
    }
    if (hot) hotBadge();
    mDescription->setText(html);
    addChild(mDescription);
}

void ItemTaskAward::layoutText(const platform::geom::Rectangle& frame) {
    // The callback may come before the row is complete or after it was cleared, so every part used
    // below must exist.
    if (!_bg || !mDescription || !_progress || !btn || !m_uiBox) return;
    const std::string id = record().id();
    mDescription->setX(_rulerLeft - 50);
    if (id == "have_avatar") {
        mDescription->setY(12);
        // A tall hero list raises the background: at 110 high, a text of 120 with a label of 35
        // gives 120 + 35 + 20 = 175. A text below 80 leaves it alone.
        if (frame.height >= _bg->height() - 30) {
            _bg->setHeight(frame.height + _progress->height() + 20);
            mDescription->setY(25);
        }
    } else {
        if (frame.height < 40) {
            // A short text is set from the middle of the background: at 110 high it starts at 25
            // for a plain task, which leaves space for the label under it, and at 40 for the other
            // kinds.
            mDescription->setY(_bg->height() / 2 - (mKind == Kind::Task ? 30 : 15));
            _progress->setY(frame.height + 20);
        } else {
            mDescription->setY(12);
            if (frame.height > 40 && frame.height < 80) _bg->setHeight(frame.height + 30);
            _progress->setY(frame.height + 10);
        }
        // Keeps the label inside the background, with 35 for its height and 5 to spare. A text of
        // 60 sets the label at 70, and as 70 + 40 goes past the height of 90 set above, the
        // background becomes 60 + 35 + 20 = 115. A text of 24 sets it at 44 and 110 stays.
        if (_progress->y() + 35 + 5 >= _bg->height()) _bg->setHeight(frame.height + _progress->height() + 20);
    }
    // The button is placed once the height is final: 45 high on a background of 135 it stands at
    // 45. The row then takes the same height.
    btn->setX(static_cast<int>(_bg->x() + _bg->width() - btn->width() - 30));
    btn->setY(static_cast<int>((_bg->height() - btn->height()) * 0.5));
    setHeight(_bg->height());
    const std::string awardType = record().giftType();
    // Centres a box of 90 and lifts it, by 13 for a hero and by 5 for other rewards. On a
    // background at 0 and 110 high that gives -3 and 5.
    m_uiBox->setY(static_cast<int>(_bg->y() + (_bg->height() - 90) * 0.5) - (awardType == "avatar" ? 13 : 5));
}

}  // namespace com::pelvan::game::ui::element
