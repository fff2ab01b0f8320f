#pragma once
// The skill-book feeding pop-up ("equip_fun_book"): the book handed over (shape::EquipItemCtx)
// with its card, name, skill level and skill, five food slots filled from the shared book-food
// selection (shape::LimitedSelection::bookFood(); the picker fills it, or the select button picks
// up to five itself), the chance of success and the gold the feeding costs (which depends on the
// book alone). The feed button sends "user.swallow_skillbook"; the reply's book record and gold
// replace the player's and the food books leave the record, a raised skill level pops a banner,
// and the book clip runs 41 frames before the slots show the emptied selection.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display {
class Image;
class MovieClip;
class Sprite;
}  // namespace engine::display
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class ItemEquip;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::game::ui::shape { class FrameSteps; }

namespace com::pelvan::game::ui::screen {

class PanelEquipBook : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipBook";
    static constexpr int SLOTS = 5;
    static constexpr double SLOT_STEP = 110;
    // The book clip shows for this many frames after a feeding.
    static constexpr int BOOK_CLIP_FRAMES = 41;

    PanelEquipBook();
    ~PanelEquipBook() override;

    std::shared_ptr<engine::text::TextField> mTxt_title;
    std::shared_ptr<engine::text::TextField> mTxt_p;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> mTxt_gold;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_clear;
    std::shared_ptr<engine::display::MovieClip> mMC_book;
    std::shared_ptr<element::ItemEquip> mCurrEquip;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_to;
    std::shared_ptr<engine::display::Sprite> mBox_dataUp;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_base;
    std::shared_ptr<engine::display::Sprite> mBox_data;
    std::shared_ptr<engine::display::Sprite> mBox_equip;
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::display::Image> mGlow;
    double mCost_gold = 0;
    std::unique_ptr<shape::FrameSteps> mSteps;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void initOtherUIs();
    virtual void onTRIGGERED_book(engine::events::Event* _event = nullptr);
    virtual void onTRIGGERED_select(engine::events::Event* _event = nullptr);
    virtual void checkBtn_selectStatus();
    virtual void checkBookFood();
    virtual void setTxt(engine::display::Sprite* _box, bool _update);
    virtual void setFood();
    virtual void clip_food();

    // The chance text of the selection for the book: the whole percent and "%".
    static std::string chanceText(const platform::Value& food, const std::string& book);
    // The gold the feeding costs: the book's skill level x its stars x skill_book_exp[5], 0
    // without food or without the book's record.
    static double cost(const std::string& book, bool anyFood);

    struct Fed {
        std::int32_t before = 0;
        std::int32_t after = 0;
    };
    // The record part of the reply: only a data object whose "equip" is an object changes the
    // record: the food books go, the book's record is replaced whole, and the gold is taken when
    // it is a number. Nothing otherwise.
    static std::optional<Fed> applySwallow(const platform::Value& _re, const std::string& book,
                                           const std::vector<std::string>& food);
    void re_bookUP(const Fed& fed);

private:
    std::string bookId() const;
};

}  // namespace com::pelvan::game::ui::screen
