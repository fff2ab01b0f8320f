#include "com/pelvan/game/ui/element/ItemPVPMsg.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The milliseconds of a date (or of a number of milliseconds); NaN for anything else.
double millis(const Value& v) {
    if (v.isDate()) return v.dateMs();
    if (v.isNumber()) return v.toNumber();
    return std::numeric_limits<double>::quiet_NaN();
}

// Whether a report's value can be shown: not absent, null or empty, not an invalid date or number.
bool hasValue(const Value& v) {
    if (v.isNullish()) return false;
    if (v.isString()) return !v.asString().empty();
    if (v.isDate()) return std::isfinite(v.dateMs());
    if (v.isNumber()) return std::isfinite(v.toNumber());
    return true;
}

// The words shown in place of a value the report lacks.
std::string unknownValue(const std::string& key) {
    using global::GlobalLanguageStr;
    if (key == "date") return GlobalLanguageStr::getLanguageStr(Value("report_unknown_date"));
    if (key == "uname") return GlobalLanguageStr::getLanguageStr(Value("report_unknown_player"));
    return GlobalLanguageStr::getLanguageStr(Value("report_unknown_value"));
}

const std::vector<std::uint32_t> kReportColours{0x4D1711, 0x990000, 0x990000, 0x990000};

}  // namespace

ItemPVPMsg::ItemPVPMsg() = default;
ItemPVPMsg::~ItemPVPMsg() = default;

lattice::controls::renderers::ItemRendererType ItemPVPMsg::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPMsg>(); });
}

std::string ItemPVPMsg::reportText(const Value& record) {
    // The values are other players' (names above all): escaped before they meet the markup.
    Value values = Value::newObject();
    const Value& data = record["data"];
    if (data.isObject())
        for (const auto& [key, value] : data.object()->members())
            values.set(key, value.isString() ? Value(utils::Tools::escapeText(value.toString())) : value);
    const Value& wording = record["mtype"];
    // A value the report lacks (or holds empty) reads as a word for "not known", never as the raw
    // placeholder or "undefined".
    const std::string words = global::GlobalLanguageStr::getLanguageStr(wording);
    for (std::size_t at = words.find('@'); at != std::string::npos; at = words.find('@', at + 1)) {
        std::size_t end = at + 1;
        while (end < words.size() && (std::isalpha(static_cast<unsigned char>(words[end])) || words[end] == '_')) ++end;
        if (end == at + 1) continue;
        const std::string key = words.substr(at + 1, end - at - 1);
        if (hasValue(values[key])) continue;
        values.set(key, unknownValue(key));
    }
    return global::GlobalLanguageStr::getLanguageStr(wording, values);
}

void ItemPVPMsg::init(const Value& _data) {
    // The report frame at its own size: the row is as large as it.
    mScale9Image = nullptr;
    mBg = GlobalFunction::createImage("UI_pvp_bg_3_0000");
    mBg->setX(-20);
    addChild(mBg);
    setWidth(mBg->width());
    setHeight(mBg->height());
    const Value& id = _data["data"]["cpb_id"];
    cpb_id = id.isNullish() ? std::string() : id.toString();

    mBtn_load = GlobalFunction::createButton_5("", "loadFight0000", true, false, 25);
    mBtn_load->addEventListener(Event::TRIGGERED, listen(this, &ItemPVPMsg::onTRIGGERED_btns));
    mBtn_load->setX(mBg->width() - mBtn_load->width() - 45);
    mBtn_load->setY((mBg->height() - mBtn_load->height()) / 2);
    addChild(mBtn_load);
    if (cpb_id.empty()) mBtn_load->setEnabled(false);
    // A report older than the oldest replay the server keeps. Without a limit in the table every
    // report may be replayed; a report whose time is no date cannot be.
    const double time = millis(_data["time"]);
    const double reload = millis(GlobalData::s_mConfig_simple["reload_time"]);
    if (std::isnan(time) || (!std::isnan(reload) && time < reload)) mBtn_load->setEnabled(false);

    Value data = _data["data"];
    if (data.isObject()) data.set("date", _data["time"]);
    const std::string html = utils::Tools::formatLineX(
        reportText(_data), utils::ColorList(kReportColours), 17, 18, false, "left");
    mTxt = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt->setX(40);
    mTxt->setY(mBg->y() + 10);
    const double limit = mBg->width() - 50;
    mTxt->mLayoutFun = [this, limit](const std::vector<Value>&) {
        if (!mTxt) return;
        const double w = mTxt->getTextSnapshotFrame().width;
        mTxt->setWidth(w > limit ? limit : w);
    };
    mTxt->setText(html);
    addChild(mTxt);
}

void ItemPVPMsg::layoutWH() {
    if (!mBg) return;
    setWidth(mBg->width());
    setHeight(mBg->height());
}

void ItemPVPMsg::onTRIGGERED_btns(Event*) {
    if (!mBtn_load) return;
    if (cpb_id.empty()) {
        GlobalFunction::popError(global::text(32008), false, "A_1207_6");
        return;
    }
    if (!mBtn_load->enabled()) {
        GlobalFunction::popError(global::text(32009), false, "A_1207_5");
        return;
    }
    net::SendServiceRPCFun::send_user_get_combat_playback(
        screen::guardedReply(*this, [](const Value& re) { reSend(re); }, [](const Value&) {}),
        Value::newObject({{"cpb_id", cpb_id}}));
}

void ItemPVPMsg::reSend(const Value& _re) {
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith("stage_game", false,
                                                          Value::newObject({{"fun", "loadPVP"}, {"re", _re}}));
}

void ItemPVPMsg::onREMOVED_FROM_STAGE(Event* _event) {
    if (mTxt) mTxt->mLayoutFun = nullptr;
    mTxt = nullptr;
    mBtn_load = nullptr;
    ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
