/*
 * Splits the contents of a gift pack into single awards and lists them over a background picture.
 * The first showing builds the background and the button, then update makes an empty list with
 * setList and has addList fit it to the background and fill it. The pack is read from GlobalData
 * during addList, so it must be stored there before the pop-up is shown.
 */
#include "com/pelvan/game/ui/panel/PanelVIPGifts.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

void PanelVIPGifts::registerScreen() {
    screen::PanelRegistry::register_(CLASS_NAME, [](const Value&) { return std::make_shared<PanelVIPGifts>(); });
}

PanelVIPGifts::PanelVIPGifts() = default;
PanelVIPGifts::~PanelVIPGifts() = default;

// Contents of {"gold": 100, "avatar": {"12": 1, "15": 2}} give three items: one for the gold with
// 100 as its value, then {"12": 1} and {"15": 2}, both with the id "avatar". Contents that are no
// object give an empty array.
Value PanelVIPGifts::giftItems(const Value& _contents) {
    Value items = Value::newArray();
    const auto& members = _contents.object();
    if (!members) return items;
    for (const auto& [key, value] : members->members()) {
        const std::string type(key.view());
        if (type == "avatar" || type == "equip") {
            // A hero or equipment value that is not an object adds no item at all.
            if (const auto& ids = value.object())
                for (const auto& [k, v] : ids->members())
                    items.push(Value::newObject({{"id", type}, {"data_base", Value::newObject({{std::string(k.view()), v}})}}));
        } else {
            items.push(Value::newObject({{"id", type}, {"data_base", value}}));
        }
    }
    return items;
}

void PanelVIPGifts::initializeHandler(Event*) {
    // The listener goes first, so that a later return to the stage does not add a second
    // background, button and list.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    _width = 0;
    _height = 0;
    mBg_img = GlobalFunction::createImage(BG);
    if (mBg_img) {
        mBg_img->setX(std::trunc((GlobalData::s_mStageWidth - mBg_img->width()) / 2));
        addChild(mBg_img);
        _width = mBg_img->width();
        _height = mBg_img->height();
    }
    _close = std::make_shared<element::ZAV_Scale9Button>(global::text(20121), 150, 70, "UI_btn_normalFun_0000", true, true);
    _close->addEventListener(Event::TRIGGERED, listen(this, &PanelVIPGifts::close_triggered));
    // The button is centred on the background and then moved 30 to the right: a picture 600 wide
    // and 800 high puts it at (255, 695). The picture must therefore be measured before this
    // point.
    _close->setX((_width - 150) / 2 + 30);
    _close->setY(_height - 105);
    addChild(_close);
    update();
}

// The order matters: addList returns at once without a list, and it shifts the list from the place
// setList gave it.
void PanelVIPGifts::update() {
    setList();
    addList();
}

void PanelVIPGifts::setList() {
    shape::markListBusy(*this);
    delList();
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPadding(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setGap(0);
    layout->setHasVariableItemDimensions(true);
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    mList->setWidth(GlobalData::s_mStageWidth - 20);
    // This height and the y below are only first values. addList gives the list others without
    // changing mListH and mListY, so these fields do not tell where the list ends up.
    mListH = static_cast<double>(GlobalData::s_center_height) - 230;
    mList->setHeight(mListH);
    mList->setLayout(layout);
    mList->setVerticalScrollBarFactory(&GlobalData::verticalScrollBarFactory);
    // With the list 20 narrower than the stage, this comes to 10 + 7 = 17 for any stage width.
    mList->setX(std::trunc((GlobalData::s_mStageWidth - mList->width()) / 2) + 7);
    mListY = 110;
    mList->setY(mListY);
    mList->setSnapScrollPositionsToPixels(true);
    addChild(mList);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
}

// Sets y, height and width outright but moves x relative to its current value, 17 + 35 = 52 after
// setList. A second call without a new setList would push the list another 35 to the right.
void PanelVIPGifts::addList() {
    if (!mList) return;
    const Value items = giftItems(GlobalData::s_vipGiftData["data_base"]["data"]);
    const double bgY = mBg_img ? mBg_img->y() : 0;
    mList->setY(bgY + 120);
    mList->setHeight(340);
    mList->setWidth((mBg_img ? mBg_img->width() : 0) - 40);
    mList->setX(mList->x() + 35);
    setListTimer(mList, items, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

void PanelVIPGifts::close_triggered(Event* _event) { onTRIGGERED_closePanel(_event); }

}  // namespace com::pelvan::game::ui::panel
