#pragma once
// The player search ("center_social_search"): the player's own id, a native input for a player id
// (8 to 10 digits), a search button and, under the search box, at most one row: the player found,
// with the button that asks him for friendship. It neither reads nor loads the friend lists.
//
// The native input lies over the GPU picture on the engine's native stage, placed in device
// pixels; it is taken off on every way out (teardown, a successful application).
// The gift-code and name-change pop-ups build on this class: they fill mBox, mTxt_uid, m9x9_txt,
// nt and mBtn_search with parts of their own and keep its teardown.

#include <memory>

#include "com/pelvan/game/ui/panel/PanelSocialFriend.h"

namespace native::text { class NativeText; }

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelSocialSearch : public PanelSocialFriend {
public:
    static constexpr const char* CLASS_NAME = "PanelSocialSearch";
    static constexpr const char* UPDATE_SOCIAL_SEARCH_OK = "update_social_search_ok";

    PanelSocialSearch();
    ~PanelSocialSearch() override;

    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<engine::text::TextField> mTxt_uid;
    std::shared_ptr<engine::text::TextField> mTxt_info;
    std::shared_ptr<lattice::display::Scale3Image> m9x9_txt;
    std::shared_ptr<native::text::NativeText> nt;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_search;
    // The player found (a friend record), null until a search succeeds.
    platform::Value mData = platform::Value::null();

    void initializeHandler(engine::events::Event* _event) override;
    // The own id line, a new native input, no result.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    // The player found as the only row.
    void addList() override;

    virtual void setUIGroup();
    virtual void onUPDATE_SOCIAL_SEARCH_OK(engine::events::Event* _event);
    virtual void setInputText();
    virtual void onTRIGGERED_search(engine::events::Event* _event);
    virtual void re_user_get(const platform::Value& _re);

    // The message id for a typed id that is not searched (90049 too short or empty, 90050 the
    // player's own), or 0 when it is searched.
    static std::int32_t refusal(const std::string& typed, const std::string& ownId);

protected:
    void dropInput();
};

}  // namespace com::pelvan::game::ui::panel
