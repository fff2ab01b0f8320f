/*
 * Lays out one equipment's pop-up from the template id and optional counts kept in _data. The
 * constructor only stores that value; building waits for the stage event, where initializeHandler
 * creates the Equip, then the frame, then calls setFragment_child, which needs both. The id serves
 * three purposes: it names the Equip, keys the player's stored fragments and carries the star
 * number in its third part. pieceCounts decides how many cells there are, and gridX centres them
 * with the same 150 column width that the cell loop uses.
 */
#include "com/pelvan/game/ui/panel/PanelInfoChip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemFragmentChild.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// A missing or null id becomes an empty string, which has no third part and so ends as 0 stars
// and, without a list of counts, no cells.
std::string idOf(const Value& data) {
    const Value& id = data["id"];
    return id.isNullish() ? std::string() : id.toString();
}

// The third "_"-separated part of a template id ("" when there is none): the stars, the pieces.
std::string starPart(const std::string& id) {
    // For "a_b_5_c" the separators are at 1, 3 and 5, so the part starts at 4 with length 1 and
    // gives "5". For "a_b_5" there is no third separator and the rest of the string is taken.
    const auto first = id.find('_');
    const auto second = first == std::string::npos ? std::string::npos : id.find('_', first + 1);
    if (second == std::string::npos) return {};
    const auto end = id.find('_', second + 1);
    return id.substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1);
}

// A part that is no number, or is zero or negative, counts as 0, and a fraction is cut, so "4.7"
// gives 4. The limit of 64 is applied before the cast, which keeps the double inside int's range
// and bounds the loop in pieceCounts: "200" gives 64.
int starCount(const std::string& id) {
    const double n = platform::ToNumber(Value(starPart(id)));
    return std::isfinite(n) && n > 0 ? static_cast<int>(std::min(n, 64.0)) : 0;
}

}  // namespace

PanelInfoChip::PanelInfoChip(const Value& value) : _data(value) {}

PanelInfoChip::~PanelInfoChip() = default;

// The sources are tried in order and the first list wins, even an empty one, which then gives a
// pop-up with no cells. The 64 limit applies only to the zeros made here, not to a list that was
// passed in or stored.
Value PanelInfoChip::pieceCounts(const Value& data) {
    if (data["data_base"].isArray()) return data["data_base"];
    const std::string id = idOf(data);
    const Value& stored = GlobalData::s_userData()["fragment"]["equips"][id];
    if (stored.isArray()) return stored;
    Value zeros = Value::newArray();
    for (int i = 0; i < starCount(id); ++i) zeros.push(0);
    return zeros;
}

// The row is as wide as its filled columns, at most three of 150. On a 580 frame two pieces take
// 300, leaving (580 - 300) / 2 = 140, plus 45 gives 185; five pieces fill the row at 450 and give
// 65 + 45 = 110.
double PanelInfoChip::gridX(double frameWidth, std::size_t n) {
    const double W = n < 3 ? static_cast<double>(n) * 150 : 450;
    return std::trunc((frameWidth - W) * 0.5) + 45;
}

void PanelInfoChip::initializeHandler(Event*) {
    // Taken off before building, so a later return to the stage does not build the contents a
    // second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Must exist before setFragment_child, which uses _equip without checking it. The definition
    // may be null; the id then stands in for the name.
    _equip = std::make_shared<module::equip::Equip>(idOf(_data));
    const auto definition = _equip->equipData();
    const std::string name = definition ? definition->name : idOf(_data);
    setPopPanelBg(name + text(20437), 580, 640, true);
    setFragment_child();
}

// Children hang on two parents, and their coordinates follow the parent: those added to mBg_img
// count from its corner at (140, 140), those added to mImg9_baseBg from the frame's corner.
// Without a frame nothing is built and the members stay null.
void PanelInfoChip::setFragment_child() {
    if (!mImg9_baseBg) return;
    const auto definition = _equip->equipData();
    const std::string id = idOf(_data);
    const std::string name = definition ? definition->name : id;
    const double baseW = mImg9_baseBg->width();

    // On a 580 frame the backing is 405 wide; starting at 140 it ends at 545, 35 short of the
    // frame's right edge.
    mBg_img = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(baseW - 175), 180,
                                                platform::geom::Rectangle(110, 55, 70, 20));
    mBg_img->setX(140);
    mBg_img->setY(140);
    mImg9_baseBg->addChild(mBg_img);

    mBg_bg_equip = GlobalFunction::createImage("UI_bg_equip_1_0000");
    mBg_bg_equip->setX(25);
    mBg_bg_equip->setY(mBg_img->height() * 2 / 3 - 10);
    mBg_img->addChild(mBg_bg_equip);

    _equipUI = GlobalFunction::getEquipUI(definition ? definition->res : std::string());
    _equipUI->setX(40);
    _equipUI->setY(_equipUI->height() * 1.5);
    mImg9_baseBg->addChild(_equipUI);

    // The skill of the skill book; an equipment that has none shows no tag and no skill texts.
    const auto skill = _equip->getBookSkill(nullptr);
    // Built even without a skill and then only hidden, because the name and star texts take their
    // position from its x, width and height.
    skillImg = GlobalFunction::createButton_5(text(90409), "UI_btn_3_0000", true, false, 20);
    skillImg->setX(skillImg->width() / 2);
    skillImg->setY(skillImg->height());
    skillImg->setFontColor(0xFFFFFF);
    skillImg->setVisible(bool(skill));
    mBg_img->addChild(skillImg);

    const int s = starCount(id);
    mStars = std::make_shared<element::ZAV_StarLevel>(s, s, 0.35);
    mStars->setX(baseW - mStars->width() - 50);
    mStars->setY(105);
    mImg9_baseBg->addChild(mStars);

    // The star text below is placed from this field. With the field 160 wide, a short name puts it
    // 130 to the right of the name's start, while a name measuring 150 pushes it to 158.
    _tName = GlobalTextStyle::getTextField(name, 20, 0x111111, "left", 160, 35);
    _tName->setX(skillImg->x() + skillImg->width() + 10);
    _tName->setY(skillImg->y());
    mBg_img->addChild(_tName);

    // The star text stands 30 into the name's field, or past a name that reaches further.
    _tLv = GlobalTextStyle::getTextField(starPart(id) + text(30001), 20, 0x111111, "left", 160, 35);
    // 30 points before the end of the name's field, or past a longer name: the count leads the
    // stars text, so a name reaching that far would run into it.
    _tLv->setX(_tName->x() + std::max(_tName->width() - 30, std::ceil(_tName->textBounds().width) + 8));
    _tLv->setY(_tName->y());
    mBg_img->addChild(_tLv);

    // Without a skill both fields stay null, so effectText() can return null.
    if (skill) {
        // A skill whose table row has no effect text shows its name.
        const std::string effect = skill->getInfo();
        const auto definitionOfSkill = skill->skillSetData();
        _tInfo_2 = GlobalTextStyle::getTextField(
            effect.empty() && definitionOfSkill ? definitionOfSkill->name : effect, 15, 0x4B2C1B, "left", 450, 70);
        _tInfo_2->setX(skillImg->x());
        _tInfo_2->setY(_tName->y() + _tName->height() + 10);
        mBg_img->addChild(_tInfo_2);
        _tDesc = GlobalTextStyle::getTextField(skill->getInfoDesc(), 15, 0x171717, "right", 200, 70);
        _tDesc->setX(mBg_img->width() - _tDesc->width() - 40);
        _tDesc->setY(mBg_img->height() / 2 + 35);
        mBg_img->addChild(_tDesc);
    }

    _tName_shipin = GlobalTextStyle::getTextField(text(90410), 24, 0xFFFFFF, "left", 160, 35);
    _tName_shipin->setX(_tName_shipin->width() / 4);
    _tName_shipin->setY(90);
    mImg9_baseBg->addChild(_tName_shipin);

    mBox_child_item = std::make_shared<engine::display::Sprite>();
    mImg9_baseBg->addChild(mBox_child_item);
    const Value counts = pieceCounts(_data);
    const std::size_t n = counts.length();
    // Index 4 lands in column 1 of row 1, at (150, 95) inside the box. A count that is not a
    // finite number is passed on as 0, so one bad entry does not affect the other cells.
    for (std::size_t i = 0; i < n; ++i) {
        const double held = platform::ToNumber(counts[i]);
        auto cell = std::make_shared<element::ItemFragmentChild>(Value::newObject(
            {{"id", id}, {"indexID_s", static_cast<int>(i)}, {"data_base", std::isfinite(held) ? Value(held) : Value(0)}}));
        cell->setX(static_cast<double>(i % 3) * 150);
        cell->setY(std::floor(static_cast<double>(i) / 3) * 95);
        mBox_child_item->addChild(cell);
    }
    mBox_child_item->setX(gridX(baseW, n));
    mBox_child_item->setY(350);
}

}  // namespace com::pelvan::game::ui::panel
