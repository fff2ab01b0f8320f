/*
 * Builds the rows of books that can be fed and the button bar under them from the player's
 * equipment records and the shared book-food selection. setList prepares the list, then addList
 * builds the rows, carries out an automatic pick if tempSelect asks for one, and hands the rows
 * over. The select-or-clear button works by setting tempSelect and running those two again.
 * Selection changes come back through the BOOK_FOOD_EVENT subscription, which ends in
 * formatTxtInfo, so the count and the button label follow the selection rather than the button
 * handlers.
 */
#include "com/pelvan/game/ui/screen/PanelEquipBookSelect.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/EquipHandOver.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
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

PanelEquipBookSelect::PanelEquipBookSelect() = default;

PanelEquipBookSelect::~PanelEquipBookSelect() = default;

void PanelEquipBookSelect::initializeHandler(Event*) {
    // Set-up is meant for the first time on stage; with the listener left on, a later add would
    // build the frame and buttons again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(90412), GlobalData::s_center_height, 640, true);
    initOtherUIs();
}

void PanelEquipBookSelect::initOtherUIs() {
    using element::ZAV_Scale9Button;
    // A NaN _height means no height was set, so the height given to setPopPanelBg above is used.
    const double frameH = std::isnan(_height) ? GlobalData::s_center_height : _height;
    mPanelBg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 588, 100, platform::geom::Rectangle(110, 60, 30, 15));
    mPanelBg->setX(std::trunc((GlobalData::s_mStageWidth - mPanelBg->width()) / 2));
    // The bar is placed before the buttons because their x and y are taken from it. With a bar 100
    // high and a button 45 high, the button sits (100 - 45) / 2 - 5 = 22.5 below the bar's top.
    mPanelBg->setY(frameH - mPanelBg->height() - 25);
    addChild(mPanelBg);
    mBtn_clear = std::make_shared<ZAV_Scale9Button>(global::text(20228), 125, 45, ZAV_Scale9Button::BUTTON_SMALL, true, false);
    mBtn_sell = std::make_shared<ZAV_Scale9Button>(global::text(20021), 125, 45, ZAV_Scale9Button::BUTTON_SMALL, true, true);
    mBtn_clear->setX(mPanelBg->x() + 20);
    mBtn_sell->setX(mPanelBg->x() + mPanelBg->width() - mBtn_sell->width() - 25);
    for (const auto& [button, name] : {std::pair{mBtn_clear, BTN_NAME_CLEAR}, std::pair{mBtn_sell, BTN_NAME_SELL}}) {
        button->setY(mPanelBg->y() + (mPanelBg->height() - button->height()) / 2 - 5);
        button->setName(name);
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipBookSelect::onTRIGGERED_btns));
        addChild(button);
    }
    // The callback holds a plain pointer to this panel, so it must not outlive it;
    // onREMOVED_FROM_STAGE clears the subscription.
    subscriptions().listen(GlobalData::s_mEventDispatcher, shape::LimitedSelection::BOOK_FOOD_EVENT,
                           engine::events::Listener([this] { formatTxtInfo(); }));
    // The order matters: addList needs the list made by setList, and formatTxtInfo prints the
    // length of _itemArr, which addList fills.
    setList();
    addList();
    formatTxtInfo();
}

bool PanelEquipBookSelect::sameTemplate(const Value& row, const std::string& bookId) {
    const Value& own = GlobalData::s_userData()["my_equips"][bookId]["eid"];
    // When the fed book's record or its eid is missing, no row counts as a copy, so rows that also
    // lack an eid are not matched by accident.
    return !own.isNullish() && platform::LooseEquals(row["eid"], own);
}

// Gives an empty array when the player has no equipment records. The selected marks show the
// selection as it is at this moment, so a caller that changes it afterwards has to refresh them.
Value PanelEquipBookSelect::bookEntries(const std::string& bookId) {
    const Value& records = GlobalData::s_userData()["my_equips"];
    const auto selection = shape::LimitedSelection::bookFood();
    const shape::WearerIndex wearers = shape::WearerIndex::ofPlayer();
    Value rows = Value::newArray();
    if (records.isObject()) {
        for (const auto& [key, record] : records.object()->members()) {
            const std::string id = key.str();
            if (id == bookId || record["eid"].isNullish()) continue;
            if (!GlobalFunction::checkEquipIsBook(record["eid"].toString())) continue;
            // A slot code of zero or more means the book is worn, so slot 0 counts as worn too.
            if (wearers.slotCode(id) >= 0) continue;
            Value entry = viewEntry(record);
            entry.set("id", id);
            entry.set("selected", selection.contains(id) ? 1 : 0);
            entry.set("type", 1);
            entry.set("bookselect", 1);
            // sort_1 serves twice: it orders the rows here, and addList reads it to keep books of
            // negative value out of the automatic pick.
            entry.set("sort_1", module::equip::Equip(id, record).getBookValue());
            rows.push(std::move(entry));
        }
    }
    return shape::sortEntries(rows, {{"sort_1", shape::Down}});
}

void PanelEquipBookSelect::setList() {
    shape::markListBusy(*this);
    delList();
    // If delList leaves a list in place it is kept, so a second one is not laid over it.
    if (mList) return;
    auto layout = topRowsLayout();
    layout->setHasVariableItemDimensions(false);  // the book rows are all of one height
    const double frameH = std::isnan(_height) ? GlobalData::s_center_height : _height;
    // With the top at 80, the list ends 120 above the bottom of the frame, close to where the
    // button bar starts. For a frame of 800 it is 600 high and runs from 80 to 680.
    mListH = frameH - 200;
    mListY = 80;
    mList = addStageWideList(*this, layout, mListH, mListY);
}

void PanelEquipBookSelect::addList() {
    if (mList) mList->setY(mListY);
    const std::string bookId = GlobalData::s_tempEquipCurrSelected;
    _itemArr = bookEntries(bookId);
    // tempSelect is above zero only when the select button was pressed with nothing chosen;
    // otherwise the rows keep the marks from bookEntries.
    if (tempSelect > 0) {
        auto selection = shape::LimitedSelection::bookFood();
        const int picked = selection.autoPick(
            _itemArr, tempSelect, [&bookId](const Value& row) { return sameTemplate(row, bookId); },
            [](const Value& row) { return row["sort_1"].toNumber() < 0; });
        if (picked == 0) GlobalFunction::popError(global::text(90115), false, "A_3001_1");
        // The rows were marked before the pick ran, so without this pass the books just picked
        // would still be listed as unchosen.
        for (std::size_t i = 0; i < _itemArr.length(); ++i) {
            Value row = _itemArr[i];
            row.set("selected", selection.contains(row["id"].toString()) ? 1 : 0);
        }
    }
    // The request is used up here, or the next addList would pick again by itself.
    tempSelect = 0;
    if (mList) setListTimer(mList, _itemArr, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
    if (_itemArr.length() == 0) setTips(global::text(20505));
    else delTips();
}

// Runs at set-up and again on every selection event, so the two text fields are created on the
// first call only and just get new text later.
void PanelEquipBookSelect::formatTxtInfo() {
    const auto selection = shape::LimitedSelection::bookFood();
    const auto chosen = static_cast<int>(selection.size());
    const std::string line1 = global::text(90414, chosen, shape::LimitedSelection::BOOK_FOOD_LIMIT);
    const std::string line2 = global::text(90415, static_cast<int>(_itemArr.length()),
                                           GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}]);
    auto make = [this](std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& field, double dy) {
        if (field) return;
        field = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        field->setTouchable(false);
        field->setWidth(GlobalData::s_mStageWidth / 2);
        auto format = std::make_shared<platform::text::TextFormat>(GlobalTextStyle::style_format(14, 0xFFFFFF, "left", false, ""));
        format->leading = 0;
        field->setTextFormat(format);
        field->setIsHTML(true);
        if (mBtn_clear) {
            field->setX(mBtn_clear->x() + mBtn_clear->width() + 55);
            field->setY(mBtn_clear->y() + dy);
        }
        addChild(field);
    };
    make(mTxt_info, -25);
    make(mTxt_info_bag, 0);
    auto lines = [](const std::string& line) {
        return Tools::formatHtmlTextBr(
            Value::newArray({Value(std::string()),
                             Value(Tools::formatLineX(line, GlobalTextStyle::COLOR_0x4B2C1B, 1000, 20, false, "left"))}),
            "left");
    };
    mTxt_info->setText(lines(line1));
    mTxt_info_bag->setText(lines(line2));
    // The label follows the same test as the button's action: text 20228 while nothing is chosen,
    // when a press picks books, and 20071 once something is chosen, when a press clears.
    if (mBtn_clear) mBtn_clear->setText(global::text(chosen > 0 ? 20071 : 20228));
}

void PanelEquipBookSelect::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    auto selection = shape::LimitedSelection::bookFood();
    if (button->name() == BTN_NAME_CLEAR) {
        // The size has to be read before the selection is cleared. With 0 books chosen tempSelect
        // becomes the limit and addList picks up to that many; with 3 chosen it becomes 0 and the
        // rebuilt rows come out unmarked.
        tempSelect = selection.size() == 0 ? shape::LimitedSelection::BOOK_FOOD_LIMIT : 0;
        GlobalFunction::clearBookFood();
        setList();
        addList();
        // Announced last, so that listeners see the finished pick and the new rows, not the
        // emptied state in between.
        selection.announce();
    } else if (button->name() == BTN_NAME_SELL) {
        selection.announce();
        onCLOSE_PANEL_SELF(nullptr);
    }
}

void PanelEquipBookSelect::onTRIGGERED_closePanel(Event*) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(shape::UPDATE_EQUIP_LIST_DATA);
    PanelBase::onTRIGGERED_closePanel(nullptr);
}

void PanelEquipBookSelect::onBTN_NAME_BACK() {
    // Going back drops the choice, unlike the confirm button, which keeps it, and then reopens the
    // feeding pop-up for the same book.
    GlobalFunction::clearBookFood();
    shape::openWith(shape::EquipItemCtx{GlobalData::s_tempEquipCurrSelected, std::nullopt}, "equip_fun_book");
}

void PanelEquipBookSelect::onREMOVED_FROM_STAGE(Event* _event) {
    // Cleared first, because an event arriving later would make formatTxtInfo work on the fields
    // disposed of next.
    subscriptions().clear();
    removeAndDispose(mTxt_info, mTxt_info_bag, mBtn_clear, mBtn_sell, mPanelBg);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    tempSelect = 0;
}

}  // namespace com::pelvan::game::ui::screen
