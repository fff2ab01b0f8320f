/*
 * Turns one fight report into a row with a line of text and a replay button. The report is an
 * array read by position: opponent name at 0, result at 1, playback id at 2, fight time at 3, with
 * the fight's number under the key "id". init keeps the report, sets the button's state from it
 * and draws the words that textId and rowText choose. A tap later reads the kept report again, and
 * either requests the playback, whose reply goes through reSend to the replay code, or opens a
 * notice.
 */
#include "com/pelvan/game/ui/element/ItemPVPEliteSelect.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

const std::vector<std::uint32_t> kRowColours{0x4B2C1B, 0x40B6E9, 0xFF0000, 0x990000};

bool won(const Value& report) { return platform::LooseEquals(report[std::size_t{1}], Value(1)); }
bool lost(const Value& report) { return platform::LooseEquals(report[std::size_t{1}], Value(0)); }
// A bye is a win with no opponent name. A missing name alone is not enough, because an unnamed
// loss is no bye.
bool bye(const Value& report) { return report[std::size_t{0}].isNullish() && won(report); }

}  // namespace

ItemPVPEliteSelect::ItemPVPEliteSelect() = default;
ItemPVPEliteSelect::~ItemPVPEliteSelect() = default;

lattice::controls::renderers::ItemRendererType ItemPVPEliteSelect::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPEliteSelect>(); });
}

// Picks the text from the name at 0 and the result at 1. A named loss splits on entry 4: 2 gives
// "extreme_aud_aud", anything else "extreme_aud_fail". An unnamed report that is not a win matches
// nothing and gives "".
std::string ItemPVPEliteSelect::textId(const Value& report) {
    if (!report.isArray()) return {};
    // Has to come before the name and result tests: an empty report has neither, so it would fall
    // through to "" and the row would lose its "before" text.
    if (report.length() == 0) return "extreme_aud_before";
    const bool named = !report[std::size_t{0}].isNullish();
    if (!named && won(report)) return "extreme_aud_bye";
    if (named && won(report)) return "extreme_aud_victory";
    if (named && lost(report))
        return platform::LooseEquals(report[std::size_t{4}], Value(2)) ? "extreme_aud_aud" : "extreme_aud_fail";
    return {};
}

std::string ItemPVPEliteSelect::rowText(const Value& report) {
    const std::string id = textId(report);
    if (id.empty()) return {};
    // A bye has no opponent to name, so its text is fetched without placeholder values.
    if (id == "extreme_aud_bye") return GlobalLanguageStr::getLanguageStr(Value(id));
    // The named values go in one object: the lookup fills "@turn" and "@uname" from its keys.
    // A value the report lacks reads as the word for "not known", never as "undefined" or the
    // bare placeholder.
    const Value& name = report[std::size_t{0}];
    const Value& turn = report["id"];
    const std::string typed = name.isNullish() ? std::string() : shape::extreme::asTyped(name.toString());
    // A number counts only when finite, so NaN or infinity never reaches the text, and a string
    // only when it is not empty. Otherwise the "not known" word takes its place.
    const bool turnKnown = turn.isString() ? !turn.asString().empty() : turn.isNumber() && std::isfinite(turn.toNumber());
    const Value places = Value::newObject(
        {{"turn", turnKnown ? turn : Value(GlobalLanguageStr::getLanguageStr(Value("report_unknown_value")))},
         {"uname", typed.empty() ? GlobalLanguageStr::getLanguageStr(Value("report_unknown_player")) : typed}});
    return GlobalLanguageStr::getLanguageStr(Value(id), GlobalLanguageStr::Args{places});
}

// Builds the row in drawing order: background first, then the text and the button on top of it.
// The text and button positions are taken from the background, so it must exist before they are
// placed.
void ItemPVPEliteSelect::init(const Value& _data) {
    item_data = _data;
    mScale9Image = GlobalFunction::createScale9Image(GlobalFunction::UI_BG_9SLICE_0, 570, 90,
                                                     platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);

    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setX(mScale9Image->x() + 25);
    mTxt_info->setY(25);
    addChild(mTxt_info);

    const Value& cpb = _data[std::size_t{2}];
    look_btn = GlobalFunction::createButton_5("", "loadFight0000", true, false, 25);
    // Leaves a gap of 25 between the button's right end and that of the background, whatever width
    // the button has.
    look_btn->setX(mScale9Image->width() - look_btn->width() - 25);
    look_btn->setY(20);
    look_btn->setVisible(!cpb.isNullish());
    look_btn->setEnabled(!cpb.isNullish());
    // A fight recorded before the oldest replay the server keeps cannot be replayed; without a
    // limit date in the table the button stays as the playback id made it.
    const Value& time = _data[std::size_t{3}];
    const Value& reload = GlobalData::s_mConfig_simple["reload_time"];
    // This test can only take the enabled state away. Both values must be dates, and the
    // comparison is strict: a fight at exactly the limit stays replayable.
    if (time.isDate() && reload.isDate() && time.dateMs() < reload.dateMs()) look_btn->setEnabled(false);
    look_btn->addEventListener(Event::TRIGGERED, listen(this, &ItemPVPEliteSelect::onTRIGGERED_btns));
    addChild(look_btn);

    if (_data.isArray() && _data.length() == 0) look_btn->setVisible(false);
    // The words are kept before formatLineX lays them out, so words() returns the plain language
    // text.
    mWords = rowText(_data);
    mTxt_info->setText(utils::Tools::formatLineX(mWords, utils::ColorList(kRowColours), 25, 20, false, "left"));
}

void ItemPVPEliteSelect::layoutWH() {
    if (!mScale9Image) return;
    setWidth(mScale9Image->width());
    setHeight(mScale9Image->height());
    tweenX(true, false);
}

// The enabled state decides the branch: an enabled button asks for the playback, a disabled one
// opens the notice. The text of the last notice stays in _info.
void ItemPVPEliteSelect::onTRIGGERED_btns(Event*) {
    if (!look_btn) return;
    if (look_btn->enabled()) {
        const Value& id = item_data[std::size_t{2}];
        if (id.isNullish()) return;
        // The id is sent as a string under "cpb_id", whatever type the report holds. The first
        // handler ignores its value; the second passes it on to reSend.
        net::SendServiceRPCFun::send_user_get_combat_playback(
            screen::guardedReply(*this, [](const Value&) {}, [](const Value& re) { reSend(re); }),
            Value::newObject({{"cpb_id", id.toString()}}));
        return;
    }
    _info = GlobalLanguageStr::getStr(Value(bye(item_data) ? 90284 : 90283), "");
    GlobalFunction::popError(_info, false, "A_1206_5");
}

// Static, because the replay needs only the reply and nothing of the row.
void ItemPVPEliteSelect::reSend(const Value& _re) { shape::extreme::replay(_re); }

// Nothing is released here; the row keeps its report, words and button after leaving the stage.
void ItemPVPEliteSelect::onREMOVED_FROM_STAGE(Event*) {}

}  // namespace com::pelvan::game::ui::element
