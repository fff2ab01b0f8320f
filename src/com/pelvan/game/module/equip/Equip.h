#pragma once
// One piece of equipment: an item the player owns (a record of the player's "my_equips"), an item
// of another player's hero, or a bare template shown in rewards, shops and lists.
//
// It joins the server's record of the item with its template (EquipData) and answers what the game
// asks of it: the stat bonuses a hero gains (scaled by level and halo), the extra attributes and
// their potential, the halo raised by washing, the sympathy symbol, the skill of a skill book, the
// gold, marks, coins and dust that rising, washing, selling and breaking up cost or return, and the
// sort keys of the equipment screens.
//
// Numbers follow the server's rules: arithmetic in doubles; "truncate" is int() (toward zero,
// wrapping, NaN giving 0) and "round-truncate" is Tools::toInt (five decimals first). Missing
// configuration elements read as NaN, which truncates to 0. An item whose template the table lacks
// answers as a blank template (all bonuses 0, star and type 0).
//
// The record's "magic" list is shared with the item, not copied: a changed record needs a new item.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/module/BaseDisplayModule.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::equip { class EquipData; }
namespace engine::display { class Sprite; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::module::skill { class SkillSet; }

namespace com::pelvan::game::module::equip {

class Equip : public BaseDisplayModule {
public:
    using EquipData = command::equip::EquipData;

    // Text colours of halo levels 0 to 4.
    static const std::vector<std::uint32_t> haloColor;
    // haloColor[_haloLv]; a level outside the list reads as the last colour.
    static std::uint32_t getHaloColor(std::int32_t _haloLv);

    // An id with "_" is a template id; any other id is an owned item id, whose record is _data or,
    // when _data is not truthy, the player's "my_equips" entry of that id.
    explicit Equip(const std::string& _id, const platform::Value& _data = platform::Value());
    ~Equip() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.module.equip::Equip"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.module::BaseDisplayModule"; }

    std::int32_t lv = 1;        // item level, at least 1
    std::int32_t slv = 1;       // skill level of the item's skill
    std::int32_t hit = 0;       // points put into the four extra attributes
    std::int32_t flee = 0;
    std::int32_t crit = 0;
    std::int32_t tough = 0;
    std::int32_t haloLv = 0;    // halo level
    std::int32_t haloExp = 0;   // halo experience toward the next level
    std::int32_t symp = -1;     // sympathy symbol 0 to 3, -1 for none
    std::optional<std::string> id;                   // owned item id; absent for a template
    std::shared_ptr<skill::SkillSet> skill;          // the skill-book skill, made by getBookSkill
    platform::Value magic;                           // the four magic values
    platform::Value mDestiny;                        // destiny bonuses, absent until setDestinyAndDN
    double sexp = 0;                                 // skill experience

    // Fills the item from an equipment record (see the class comment for the defaults).
    void init(const platform::Value& _data);
    // Forgets the display resource.
    void clear();
    // mDestiny = the destiny combinations of the item's template, from the heroes' destiny source.
    void setDestinyAndDN();
    // The player's "my_equips" record of the id, or undefined.
    static platform::Value getMyEquipData(const std::string& _id);
    // The template, or null when the table has none.
    std::shared_ptr<EquipData> equipData() const;

    // Identity.
    std::int32_t getStar() const;
    std::int32_t getType() const;
    double getIdValue() const;

    // Stats (_lv below 0: the item's own level).
    std::int32_t getHpMax(std::int32_t _lv = -1, bool _hasMagic = false) const;
    std::int32_t getDamage(std::int32_t _lv = -1, bool _hasMagic = false) const;
    std::int32_t getDePh(std::int32_t _lv = -1) const;
    std::int32_t getDeMa(std::int32_t _lv = -1) const;
    std::int32_t getSpeed() const;
    std::int32_t getRange() const;

    // Extra attributes.
    std::int32_t getPoint(std::int32_t _lv = -1) const;
    std::int32_t getPoteMax(std::int32_t _lv = -1) const;
    std::int32_t getPoteNow(std::int32_t _lv = -1) const;
    std::int32_t getHit(std::int32_t _lv = -1, bool _hasCheck = false) const;
    std::int32_t getFlee(std::int32_t _lv = -1, bool _hasCheck = false) const;
    std::int32_t getCrit(std::int32_t _lv = -1, bool _hasCheck = false) const;
    std::int32_t getTough(std::int32_t _lv = -1, bool _hasCheck = false) const;
    std::int32_t getfalseNum(std::int32_t _lv = -1) const;
    bool hasHit() const;
    bool hasFlee() const;
    bool hasCrit() const;
    bool hasTough() const;

    // Halo.
    std::int32_t getHaloExpMax() const;   // -1 at the highest level
    double getHaloUpAttrs() const;        // the multiplier of every stat bonus
    void wash(std::int32_t _times, bool _isCoin);
    void addHaloExp(std::int32_t _exp);

    // Prices and values. The _lv and _time arguments of the wash and sell prices are accepted; the
    // sell prices always work on the item's own level.
    std::int32_t getRiseGold(std::int32_t _lv = -1) const;
    std::int32_t getWashMark(std::int32_t _lv = -1, std::int32_t _time = 1) const;
    std::int32_t getWashCoin(std::int32_t _lv = -1, std::int32_t _time = 1) const;
    std::int32_t getSellMark(std::int32_t _lv = -1) const;
    std::int32_t getSellGold(std::int32_t _lv = -1) const;
    std::int32_t getBookUpGold() const;
    std::vector<double> getSellDust() const;
    double getSellValue() const;
    // The same with the wearer already known (a list that indexed the sets once).
    double getSellValue(bool _worn) const;
    double getBookValue() const;

    // Sympathy. A symbol outside 0 to 3 reads as no symbol.
    std::string getSympStr() const;
    std::string getSympTypeStr() const;
    std::uint32_t getSympColor() const;

    // The item's picture (getEquipUI of the template's res) at scale `scaleXY` in `_box` (a new
    // sprite when null; nothing is removed from a given one), with the small sympathy symbol
    // "sympClip" when the item has one. Returns the box.
    std::shared_ptr<engine::display::Sprite> getRes(std::shared_ptr<engine::display::Sprite> _box = nullptr,
                                                    double scaleXY = 1) const;

    // The skill book's skill, made once (a later call with another hero returns the same skill);
    // null when the template names no skill.
    std::shared_ptr<skill::SkillSet> getBookSkill(avatar::Avatar* _avatar = nullptr);

protected:
    const EquipData& def() const;   // the template, or a blank one

private:
    std::int32_t levelOr(std::int32_t _lv) const { return _lv >= 0 ? _lv : lv; }
    std::int32_t statBonus(double base, std::int32_t _lv) const;
    std::string templateId() const;
    bool isBook() const;
    // Position x 10 + index of this item in the first team's worn lists, or -1.
    std::int32_t wornIndex() const;
};

}  // namespace com::pelvan::game::module::equip
