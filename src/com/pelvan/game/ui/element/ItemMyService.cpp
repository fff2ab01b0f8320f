/*
 * Stacks two text lines, a button and a label from one list entry, each placed from the height of
 * the part above it. The label is a separate field laid over the button and centred whenever its
 * layout callback runs. A press on the button stores the entry's zone in GlobalData and then sends
 * the event that tells listeners to read it. Removal from the stage drops the parts again.
 */
#include "com/pelvan/game/ui/element/ItemMyService.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ItemService.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;

ItemMyService::ItemMyService() = default;
ItemMyService::~ItemMyService() = default;

lattice::controls::renderers::ItemRendererType ItemMyService::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemMyService>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemMyService::init(const Value& _data) {
    // A missing level or name becomes an empty string, so the sentence around it is still built.
    const auto shown = [](const Value& v) { return v.isNullish() ? Value("") : v; };
    mLv = global::GlobalTextStyle::getTextField(global::text(20004, shown(_data["level"])), 20, 0xFFCC66, "left", 200, 29);
    addChild(mLv);
    mName = global::GlobalTextStyle::getTextField(global::text(90534, shown(_data["name"])), 20, 0xFFFFFF, "left", 200, 29);
    mName->setY(mLv->y() + mLv->height() - 5);
    addChild(mName);
    mService = std::make_shared<ZAV_Scale9Button>("", 220, 50, ZAV_Scale9Button::BUTTON_SMALL, true, true);
    mService->setY(mName->y() + mName->height());
    addChild(mService);
    mService->addEventListener(Event::TRIGGERED, listen(this, &ItemMyService::onTriggered));
    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    const Value& info = _data["info"];
    mTxt_info->setText(info.isNullish() ? std::string() : info.toString());
    // The text's size is known only once it has been laid out, so centring waits for this
    // callback. Truncation keeps the offset whole: a text 101 wide on a button 220 wide gets 59,
    // not 59.5. The check covers a call after the parts were dropped.
    mTxt_info->mLayoutFun = [this](const std::vector<Value>&) {
        if (!mTxt_info || !mService) return;
        const auto frame = mTxt_info->getTextSnapshotFrame();
        mTxt_info->setX(std::trunc((mService->width() - frame.width) * 0.5) + mService->x());
        mTxt_info->setY(std::trunc((mService->height() - frame.height) * 0.5) + mService->y());
    };
    // The label lies on top of the button, so it must let touches through to it.
    mTxt_info->setTouchable(false);
    addChild(mTxt_info);
}

void ItemMyService::layoutWH() {
    setWidth(ROW_WIDTH);
    setHeight(ROW_HEIGHT);
}

void ItemMyService::onTRIGGERED(Event*) {}

void ItemMyService::onTriggered(Event*) {
    const Value record = data();
    if (record.isNullish()) return;
    soundTriggered(false);
    const Value& zone = record["zone"];
    // The zone is stored before the event goes out, so that a listener already finds the new one.
    // An entry without a zone stores an empty string.
    GlobalData::s_mServiceID = zone.isNullish() ? std::string() : zone.toString();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(ItemService::UPDATE_SERVICE_CHANGE);
}

void ItemMyService::onREMOVED_FROM_STAGE(Event*) {
    screen::removeAndDispose(mLv, mTxt_info, mName);
    utils::EngineTools::removeChildrenClear(this, true, true);
    mService = nullptr;
    clear();
}

void ItemMyService::clearChildren() {
    ItemBase::clearChildren();
    mLv = nullptr;
    mName = nullptr;
    mService = nullptr;
}

}  // namespace com::pelvan::game::ui::element
