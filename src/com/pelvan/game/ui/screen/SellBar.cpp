/*
 * Runs the sell bar: its two buttons, the info text beside them, the picking of rows and the
 * dialogs before a sale. The picks live in GlobalData::s_tempSell, which the functions here share,
 * so the bar keeps no selection of its own. After a change of picks, formatInfo reads that state
 * again and updates text and buttons. A press on sell goes through pressSell, whose confirm
 * callback can lead to confirmSale, whose callback in turn sends.
 */
#include "com/pelvan/game/ui/screen/SellBar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::game::ui::screen {

using element::ZAV_Scale9Button;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

// Clear goes to the left end of the bar and sell to the right, each `inset` from its edge. Both
// share one listener, so the names set here are what pressedName later tells them apart by.
void SellBar::addButtons(engine::display::DisplayObjectContainer& parent, const SellBarLook& look, double barX,
                         double barY, double barWidth, const engine::events::Listener& onPress,
                         std::shared_ptr<ZAV_Scale9Button>& clear, std::shared_ptr<ZAV_Scale9Button>& sell) {
    const int w = static_cast<int>(look.buttonWidth), h = static_cast<int>(look.buttonHeight);
    clear = std::make_shared<ZAV_Scale9Button>(global::text(20228), w, h, look.buttonSkin);
    sell = std::make_shared<ZAV_Scale9Button>(global::text(20072), w, h, look.buttonSkin);
    clear->setX(barX + look.inset);
    sell->setX(barX + barWidth - sell->width() - look.inset);
    for (const auto& [button, name] : {std::pair{clear, BTN_NAME_CLEAR}, std::pair{sell, BTN_NAME_SELL}}) {
        button->setName(name);
        button->setY(barY + look.buttonDy);
        button->addEventListener(engine::events::Event::TRIGGERED, onPress);
        parent.addChild(button);
    }
}

void SellBar::makeInfo(engine::display::DisplayObjectContainer& parent, const SellBarLook& look,
                       ZAV_Scale9Button* clear, std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& info) {
    // The text is placed from the clear button's position and width, so addButtons has to run
    // first. A call with the text already made changes nothing.
    if (!info && clear) {
        info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        info->setTouchable(false);
        info->setWidth(GlobalData::s_mStageWidth / 2);
        auto format = std::make_shared<platform::text::TextFormat>(
            GlobalTextStyle::style_format(14, 0xFFFFFF, "left", false, ""));
        format->leading = 0;
        info->setTextFormat(format);
        info->setIsHTML(true);
        info->setX(clear->x() + clear->width() + look.infoDx);
        info->setY(clear->y() + look.infoDy);
        parent.addChild(info);
    }
}

void SellBar::setInfoLines(com::pelvan::display::TextFieldHtmlRenderer* info, const SellBarLook& look, const Value& a,
                           const Value& b, const Value& c) {
    if (!info) return;
    const utils::ColorList colours = look.infoColours ? utils::ColorList(*look.infoColours) : utils::ColorList();
    Value lines = Value::newArray();
    for (const Value* line : {&a, &b, &c})
        lines.push(Tools::formatLineX(line->toString(), colours, 1000, 20, false, "left"));
    info->setText(Tools::formatHtmlTextBr(lines, "left"));
}

// More than a read: it also passes the fresh avatar count to s_userData_avatarNum. The count is
// taken from the records themselves, not from a stored number.
SellBar::State SellBar::readState() {
    State state;
    const int count = static_cast<int>(Tools::getElementNum(GlobalData::s_userData()["avatars"]));
    GlobalData::s_userData_avatarNum(count);
    state.gold = GlobalFunction::getSellAvatarGold();
    state.selected = static_cast<int>(GlobalData::s_tempSell.length());
    state.lines[0] = Value(global::text(20073, state.gold));
    state.lines[1] = Value(global::text(20074, state.selected, SELL_MAX));
    state.lines[2] = Value(global::text(20075, count, GlobalData::s_userData()["attrs"]["avatar_len"]));
    return state;
}

// The clear button's text follows what pressClear will do: with no picks it shows the text it was
// created with, with picks the other one.
void SellBar::refreshButtons(ZAV_Scale9Button* clear, ZAV_Scale9Button* sell, int selected) {
    if (sell) sell->setEnabled(selected > 0);
    if (clear) clear->setText(global::text(selected > 0 ? 20071 : 20228));
}

// Returns the gold of the same state that was just displayed, so a caller can hand confirmSale the
// amount the player saw.
double SellBar::formatInfo(ZAV_Scale9Button* clear, ZAV_Scale9Button* sell, const LinesSink& setTxtInfo) {
    const State state = readState();
    setTxtInfo(state.lines[0], state.lines[1], state.lines[2]);
    refreshButtons(clear, sell, state.selected);
    return state.gold;
}

std::string SellBar::pressedName(engine::events::Event* event) {
    auto* button = event ? dynamic_cast<ZAV_Scale9Button*>(event->currentTarget()) : nullptr;
    return button ? button->name() : std::string();
}

std::int32_t SellBar::pressClear() {
    // Must be read before the picks are emptied below. With nothing picked the press asks for
    // SELL_MAX picks, a count that fits autoPick; with something picked it gives 0, so the press
    // only clears.
    const std::int32_t next = GlobalData::s_tempSell.length() == 0 ? SELL_MAX : 0;
    GlobalData::s_tempSellItem = Value::newObject();
    GlobalData::s_tempSell = Value::newArray();
    return next;
}

void SellBar::pressSell(Seller seller, std::function<void()> confirm) {
    if (GlobalData::s_tempSell.length() == 0) {
        GlobalFunction::popAlert("", global::text(90009), std::nullopt, true);
        return;
    }
    const Value warning = GlobalFunction::formateBetterItemsError(Value::null(), true);
    // A zero or missing `s` means there is nothing to warn about, and the sale goes on without
    // this dialog. Otherwise `s` is the number shown in the warning.
    if (!warning["s"].toBoolean()) {
        confirm();
        return;
    }
    panel::AlertButtonGroup group;
    group.ok = std::move(confirm);
    // The warning stays open under the confirmation it leads to.
    group.okA = Value::newArray({Value(panel::AlertButtonGroup::STATUS_NO_DEL_POP)});
    group.no = &GlobalFunction::functionNull;
    const int count = platform::ToInt32(warning["s"].toNumber());
    std::string info;
    // With a name, the warning is about a particular entry: its `aid` goes along with the buttons,
    // and only the roster's text takes the count and the name. Without a name, the text gives the
    // count alone.
    if (warning["name"].toBoolean()) {
        group.aid = warning["aid"].toString();
        info = seller == Seller::Roster ? global::text(90077, count, warning["name"]) : global::text(90020);
    } else {
        info = global::text(90055, count);
    }
    GlobalFunction::popAlert("", Tools::formatLineX(info, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             std::move(group), true);
}

void SellBar::confirmSale(double gold, std::function<void()> send) {
    panel::AlertButtonGroup group;
    group.ok = std::move(send);
    group.no = &GlobalFunction::functionNull;
    // The number of picks is read when the dialog opens, whereas the gold is the caller's figure;
    // both should belong to the same selection.
    const std::string info = global::text(90008, gold, static_cast<int>(GlobalData::s_tempSell.length()));
    GlobalFunction::popAlert(global::text(20069),
                             Tools::formatLineX(info, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             std::move(group), true);
}

// Appends up to `count` ids to the picks already there, without looking for duplicates, so it
// suits a selection just emptied. `first` is also 0 when nothing was picked; the returned number
// tells the two cases apart.
int SellBar::autoPick(const Value& rows, int count, std::int32_t& first) {
    first = 0;
    int picked = 0;
    for (std::size_t i = 0; i < rows.length() && picked < count; ++i) {
        const Value& row = rows[i];
        const double value = row["sort_1"].toNumber();
        // Ends the search instead of skipping, so rows with a negative `sort_1` must come last.
        // With values 5 (locked), 3, not a number, 2, -1, 4 and a count of 12, indexes 1 and 3 are
        // picked, `first` is 1, and the 4 is never reached.
        if (value < 0) break;
        // A value that isn't a number passes the comparison above, since NaN < 0 is false, and has
        // to be dropped here.
        if (row["lock"].toBoolean() || std::isnan(value)) continue;
        if (GlobalData::s_tempSell.isNullish()) GlobalData::s_tempSell = Value::newArray();
        GlobalData::s_tempSell.push(row["id"]);
        if (picked == 0) first = static_cast<std::int32_t>(i);
        ++picked;
    }
    return picked;
}

// Five neighbouring indexes share one offset, set back by half a step of 124 so that part of what
// comes before stays visible. Index 12 gives 2 * 124 - 62 = 186; indexes 0 to 4 would give -62 and
// are held at 0.
double SellBar::scrollForFirstPick(std::int32_t first) { return std::max(std::floor(first / 5.0) * 124 - 62, 0.0); }

void SellBar::showFirstPick(lattice::controls::List* list, std::int32_t first) {
    if (list) list->scrollToPosition(0, scrollForFirstPick(first), 0);
    // Sent even when there is no list to scroll, because the picks have changed either way.
    GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_AVATAR_SELL_DATA);
}

void SellBar::playSold() {
    auto& sounds = sound::SoundManager::getOnlyExample();
    sounds.playSound("E_8003", 0.4);
    sounds.playSound("E_9021", 0.4);
}

}  // namespace com::pelvan::game::ui::screen
