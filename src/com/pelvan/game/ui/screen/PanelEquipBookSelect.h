#pragma once
// The skill-book picker ("equip_fun_book_select"): the player's skill books that may feed the book
// being raised (shape::EquipItemCtx; never the book itself nor a worn book), highest book value
// first, with the chosen count against five, the books listed against the bag size, a
// select-or-clear button (with nothing chosen it picks up to five unworn books of non-negative
// value that are no copy of the fed book's own template) and a confirm button that only closes.
// It sends nothing: the choice is shape::LimitedSelection::bookFood(), announced on every change,
// and outlives the picker. The rows are view entries of the records.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

class PanelEquipBookSelect : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipBookSelect";
    static constexpr const char* ROW_CLASS = "ItemEquipRender";
    static constexpr const char* BTN_NAME_CLEAR = "btn_name_clear";
    static constexpr const char* BTN_NAME_SELL = "btn_name_sell";

    PanelEquipBookSelect();
    ~PanelEquipBookSelect() override;

    std::int32_t tempSelect = 0;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_clear;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_sell;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info_bag;
    std::shared_ptr<lattice::display::Scale9Image> mPanelBg;
    // The rows listed, in list order.
    platform::Value _itemArr = platform::Value::newArray();

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void setList() override;
    void addList() override;
    virtual void initOtherUIs();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void formatTxtInfo();

    // The rows for the book `bookId`: the player's other unworn skill books (copies of its template
    // included), as view entries with "id", "selected", "type" 1, "bookselect" 1 and "sort_1" the
    // book value, highest value first.
    static platform::Value bookEntries(const std::string& bookId);
    // Whether the automatic pick passes over a row: a copy of the fed book's template.
    static bool sameTemplate(const platform::Value& row, const std::string& bookId);
};

}  // namespace com::pelvan::game::ui::screen
