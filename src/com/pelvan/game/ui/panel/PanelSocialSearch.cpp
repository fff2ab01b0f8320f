/*
 * Finds one player by a typed number: a search box is drawn, a native text input is laid over its
 * frame, the typed text is checked and sent, and the answer becomes a single list row. Setup runs
 * from initializeHandler through setUIGroup to update; a press of the button then goes through
 * refusal and the request to re_user_get, which fills mData and the list. The input nt hangs on
 * the host's native stage and not in mBox, so clearing the box does not remove it and each way out
 * has to call dropInput.
 */
#include "com/pelvan/game/ui/panel/PanelSocialSearch.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "platform/geom/Point.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

PanelSocialSearch::PanelSocialSearch() = default;
PanelSocialSearch::~PanelSocialSearch() { dropInput(); }

// Length is tested first, so a short text gets 90049 even when it equals the own id. Seven
// characters such as "1234567" are refused, eight go on to the second test.
std::int32_t PanelSocialSearch::refusal(const std::string& typed, const std::string& ownId) {
    if (typed.size() <= 7) return 90049;
    if (typed == ownId) return 90050;
    return 0;
}

// May be called any number of times: nt is null afterwards, and an input that never got a parent,
// because there was no host, is simply let go.
void PanelSocialSearch::dropInput() {
    if (nt && nt->parent()) nt->removeFromParent();
    nt = nullptr;
}

void PanelSocialSearch::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setUIGroup();
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SOCIAL_SEARCH_OK,
                           listen(this, &PanelSocialSearch::onUPDATE_SOCIAL_SEARCH_OK));
    // The qualified name runs this class's update even when a derived pop-up overrides it.
    PanelSocialSearch::update();
}

void PanelSocialSearch::setUIGroup() {
    mBox = std::make_shared<engine::display::Sprite>();
    m9x9_bg = GlobalFunction::getUI_BG_9SLICE_0();
    m9x9_bg->setWidth(508);
    m9x9_bg->setHeight(220);
    mBox->addChild(m9x9_bg);
    const double bgW = m9x9_bg->width();
    const double bgH = m9x9_bg->height();
    // Truncated to a whole unit: on a stage 641 wide, (641 - 508) * 0.5 = 66.5 becomes 66.
    mBox->setX(std::trunc((GlobalData::s_mStageWidth - bgW) * 0.5));
    mBox->setY(GlobalData::formatVScaleY_center(37.5));
    addChild(mBox);

    mTxt_uid = GlobalTextStyle::getTextField(text(20050, net::SendAndSelect::s_uid), 25, 0x171717, "center",
                                             static_cast<int>(bgW), 35);
    mTxt_uid->setY(22);
    mBox->addChild(mTxt_uid);
    mTxt_info = GlobalTextStyle::getTextField(text(20051), 20, 0x4B2C1B, "center", static_cast<int>(bgW), 35);
    mTxt_info->setY(mTxt_uid->y() + 35 - 1);
    mBox->addChild(mTxt_info);

    m9x9_txt = GlobalFunction::createScale3Image("UI_bg_9slice_6_0000", 15, 30, 352);
    m9x9_txt->setHeight(46);
    m9x9_txt->setX(std::trunc((bgW - m9x9_txt->width()) * 0.5));
    // Measured up from the bottom edge: 220 - 46 - 30 - 52 = 92, so the frame ends at 138 and
    // leaves 8 units before the button at 220 - 74 = 146.
    m9x9_txt->setY(bgH - m9x9_txt->height() - 30 - 52);
    mBox->addChild(m9x9_txt);

    mBtn_search = std::make_shared<element::ZAV_Scale9Button>(text(20052), 125, 45,
                                                              element::ZAV_Scale9Button::BUTTON_SMALL, true, true);
    mBtn_search->addEventListener(Event::TRIGGERED, listen(this, &PanelSocialSearch::onTRIGGERED_search));
    mBtn_search->setX(std::trunc((bgW - mBtn_search->width()) * 0.5));
    mBtn_search->setY(bgH - 74);
    mBox->addChild(mBtn_search);
}

void PanelSocialSearch::setInputText() {
    dropInput();
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    const double h = GlobalData::s_mStage_Engine_h;
    nt = std::make_shared<native::text::NativeText>(1);
    nt->setAutoCorrect(true);
    nt->setTextAlign("center");
    // Native text is sized in device pixels, so 25 stage units at a scale of 2 give 50. The lower
    // bound of 0 keeps a negative number out of the unsigned cast.
    nt->setFontSize(static_cast<unsigned>(std::max(0.0, std::trunc(h * 25))));
    nt->setRestrict("0-9");
    // The upper limit of an id's length; refusal holds the lower one.
    nt->setMaxChars(10);
    nt->setColor(0);
    nt->setFontFamily(com::pelvan::global::GlobalConfig::FONT_1);
    nt->setText("");
    if (host) nt->setWidth(host->stageWidth());
    nt->setX(0);
    // Over the input frame, in device pixels; it must not cover the search button below it.
    if (m9x9_txt && mBox) {
        // The frame's position is relative to mBox, so it is first turned into stage units and
        // then scaled: a y of 300 at a scale of 1.5 puts the input at 450, with a height of 46 *
        // 1.5 = 69.
        const platform::geom::Point p = mBox->localToGlobal(platform::geom::Point(m9x9_txt->x(), m9x9_txt->y()));
        nt->setY(std::trunc(p.y * h));
        nt->setHeight(std::trunc(m9x9_txt->height() * h));
    } else {
        // Without a frame to measure, the height setUIGroup gives the frame is used.
        nt->setHeight(std::trunc(46 * h));
    }
    if (host) host->stageRoot().addChild(nt);
}

void PanelSocialSearch::update() {
    if (mTxt_uid) mTxt_uid->setText(text(20050, net::SendAndSelect::s_uid));
    setInputText();
    delList();
}

void PanelSocialSearch::setList() { PanelSocialFriend::setList(); }

void PanelSocialSearch::onTRIGGERED_search(Event*) {
    // Read before the next line empties the field, which happens on every press, also when the id
    // is then refused.
    const std::string typed = nt ? nt->text() : std::string();
    if (nt) nt->setText("");
    if (const std::int32_t id = refusal(typed, net::SendAndSelect::s_uid)) {
        GlobalFunction::popError(text(id), true);
        return;
    }
    // The previous player goes before the request is sent, so an old row is not on show while the
    // new answer is awaited.
    delList();
    // The first handler is empty because this reply changes no data outside the panel; the second
    // one does all the work.
    net::SendServiceRPCFun::send_user_get(
        screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { re_user_get(re); }),
        Value::newObject({{"uid", typed}}));
}

void PanelSocialSearch::re_user_get(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    // Empty data ends the search without a message, while data that has fields but no name is
    // reported with 90037.
    if (!data.isObject() || data.object()->members().empty()) return;
    if (data["name"].isNullish()) {
        GlobalFunction::popError(text(90037), true);
        return;
    }
    mData = GlobalFunction::formateUserDataToFriend(data);
    // The rank arrives nested under "records" and is lifted to the top level of the friend record;
    // a reply without it leaves that field as it is.
    const utils::ReplyFields records(data["records"], "user.get records");
    if (const auto rank = records.number("current_rank", utils::ReplyFields::Optional))
        mData.set("current_rank", *rank);
    // The list has to be set up first, since addList returns at once while mList is null.
    setList();
    addList();
}

void PanelSocialSearch::addList() {
    if (!mData.isObject() || !mList) return;
    mData.set("status", element::ItemSocialFriend::STATUS_SEARCH);
    setListTimer(mList, Value::newArray({mData}), element::ItemSocialFriend::registerRow(), false, -1);
    // Placed from the box's current height: a box at y 100 that is 220 high puts the row at 335.
    if (mBox) mList->setY(mBox->y() + mBox->height() + 15);
}

void PanelSocialSearch::onUPDATE_SOCIAL_SEARCH_OK(Event*) {
    dropInput();
    PanelSocialSearch::update();
}

// The box itself stays until the base class has finished its teardown; its parts and the native
// input go before that.
void PanelSocialSearch::onREMOVED_FROM_STAGE(Event* _event) {
    dropInput();
    screen::removeAndDispose(m9x9_bg, m9x9_txt, mTxt_uid, mTxt_info, mBtn_search);
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    PanelSocialFriend::onREMOVED_FROM_STAGE(_event);
    screen::removeAndDispose(mBox);
    mData = Value::null();
}

}  // namespace com::pelvan::game::ui::panel
