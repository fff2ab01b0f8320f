/*
 * Draws one reward tier and carries its claim through to the player record. setUI compares the
 * tier's level with the player's level and claimed list, and the resulting look fixes the button's
 * caption and state until the tier is built again. A claim sends the tier's level; the reply
 * callback updates the record first and then raises the event, so that whoever rebuilds the tiers
 * reads the new claimed list. The callback holds no pointer to the row.
 */
#include "com/pelvan/game/ui/element/ItemActivityRankLevel.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// NaN stands for a missing value; as it equals nothing, an empty entry in the claimed list matches
// no tier.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

bool holds(const Value& list, double need) {
    if (!list.isArray()) return false;
    for (std::size_t i = 0; i < list.length(); ++i)
        if (numberOf(list[i]) == need) return true;
    return false;
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemActivityRankLevel::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemActivityRankLevel>(); });
}

// Claimed is tested first, so a claimed tier stays claimed whatever the level. For a tier of 30,
// level 29 is TooLow and level 30 is Claimable, but with 30 in the claimed list both are Claimed.
ItemActivityRankLevel::Look ItemActivityRankLevel::lookOf(double need, double lv, const Value& claimed) {
    if (holds(claimed, need)) return Look::Claimed;
    if (lv < need) return Look::TooLow;
    return Look::Claimable;
}

void ItemActivityRankLevel::applyRankLv(const Value& data) { global::ExchangeRecords::rankLevelClaim(data); }

void ItemActivityRankLevel::init(const Value& _data) {
    (void)_data;
    // The tier is built from data() and not from the argument, so the row's data must be set
    // before init runs.
    setUI();
}

void ItemActivityRankLevel::setUI() {
    const Value& row = data();
    const Value& user = GlobalData::s_userData();
    // Dropping the fraction matters because the claimed list is matched by exact equality.
    const double need = std::trunc(numberOf(row["need"]));
    mLook = lookOf(need, numberOf(user["lv"]), user["attrs"]["rank_lv"]);

    _bg = GlobalFunction::createScale9Image(UI_BG, static_cast<int>(GlobalData::s_mStageWidth - 30), 110,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    addChild(_bg);
    setWidth(_bg->width());
    setHeight(_bg->height());

    // The last key of the gift is the award shown.
    mAwardType.clear();
    mAwardItem = Value::undefined();
    const Value& gift = row["gift"];
    if (gift.isObject())
        for (const auto& [key, value] : gift.object()->members()) {
            // Each pass overwrites the one before: a gift with the keys "coin" and then "equip"
            // ends up showing "equip".
            mAwardType = key.str();
            mAwardItem = value;
        }
    global::AwardView view = GlobalFunction::getAwardByType(mAwardType, mAwardItem, false, Value::null(), "", true);
    // Kept for the message shown once the claim is answered.
    mMsg = view.msg;
    m_uiBox = std::make_shared<engine::display::Sprite>();
    if (view.ui) {
        view.ui->setX(10);
        view.ui->setY(10);
        m_uiBox->addChild(view.ui);
    }
    m_uiBox->setX(static_cast<int>(_bg->x() + 25));
    // Centres a 90-high box on the background and lifts it by 5: at height 110 that is 10 - 5 = 5.
    m_uiBox->setY(static_cast<int>(_bg->y() + (_bg->height() - 90) * 0.5) - 5);
    addChild(m_uiBox);

    mDescription = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    const Value& infoId = row["info"];
    // The tier's level is passed in as the text's parameter.
    const std::string words = global::GlobalLanguageStr::getLanguageStr(infoId, Value(need));
    mDescription->setText(utils::Tools::formatLineX(words, utils::ColorList({0x4B2C1B, 0x3300, 0x3300, 0x990000}), 20,
                                                    20, false, "left"));
    // The renderer stores this callback itself, so a shared pointer in the capture would form a
    // cycle and keep the renderer alive for good.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> text = mDescription;
    mDescription->mLayoutFun = [text](const std::vector<Value>&) {
        if (auto t = text.lock()) {
            t->setX(165);
            t->setY(40);
        }
    };
    addChild(mDescription);

    // A tier out of reach keeps the claim caption and differs from a claimable one only by its
    // disabled button.
    btn = std::make_shared<ZAV_Scale9Button>(mLook == Look::Claimed ? global::text(20377) : global::text(20173), 125, 45,
                                             UI_BTN, true, true);
    btn->setX(static_cast<int>(_bg->x() + _bg->width() - btn->width() - 25));
    btn->setY(static_cast<int>((_bg->height() - btn->height()) * 0.5));
    btn->setEnabled(mLook == Look::Claimable);
    btn->addEventListener(Event::TRIGGERED, listen(this, &ItemActivityRankLevel::onTRIGGERED_claim));
    addChild(btn);
}

void ItemActivityRankLevel::onTRIGGERED_claim(Event*) {
    soundTriggered(false);
    if (!btn) return;
    // The handler also serves a disabled button, where it explains the refusal and sends nothing.
    if (!btn->enabled()) {
        GlobalFunction::popError(mLook == Look::Claimed ? global::text(90244) : global::text(90520), false);
        return;
    }
    // Read before sending, because the reply overwrites the record's coins.
    const double coinBefore = numberOf(GlobalData::s_userData()["coin"]);
    // The answer works from what was sent: it completes the claim even when the row has gone.
    const std::string msg = mMsg;
    net::SendServiceRPCFun::send_user_rank_lv(
        [msg, coinBefore](const Value& re) {
            if (!re.isObject()) return;
            const Value& d = re[net::SendAndSelect::DATA];
            // The reply holds the new total, so a total of 1500 after 1200 means 300 gained. A
            // reply without coins gives NaN, which is shown as 0.
            const double gained = std::trunc(numberOf(d["coin"]) - coinBefore);
            sound::SoundManager::getOnlyExample().playSound("sound03", -1);
            // The record has to be written before the event below, since a rebuilt tier takes its
            // look from it.
            applyRankLv(d);
            GlobalFunction::popAward("coin", global::text(90062, msg),
                                     Value(std::isfinite(gained) ? static_cast<std::int32_t>(gained) : 0), false);
            if (GlobalData::s_mEventDispatcher)
                GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_AVATAR_AWARD_RANK_LV);
        },
        Value::newObject({{"lv", data()["need"]}}));
}


}  // namespace com::pelvan::game::ui::element
