#pragma once
// The naming pop-up of a new character, opened by the new-character screen's next button. It asks
// the server for a random name ("user.get_uname", again on the random button), lets the player
// type one into a native input of one line (at most 16 characters, centred, placed in device
// pixels over the input background), checks it (GlobalFunction::checkName) and creates the
// character with "user.init_user" {name, aid: the chosen starting hero}. A refused name shows its
// text and sends nothing. The first focus of the input empties it.
//
// The accepted reply writes the character's name, heroes and team into the player record (each
// field only when present and of its kind) and builds the game's screens, which take this pop-up
// away. The input hides while a dialog is open and leaves the native stage with the pop-up.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace native::text { class NativeText; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelPopSelectName : public screen::PanelBase {
public:
    static constexpr const char* BTN_NAME_ENTERGAME = "btn_name_enterGame";
    static constexpr const char* BTN_NAME_RANDOM = "btn_name_random";

    PanelPopSelectName();
    ~PanelPopSelectName() override;

    // ---- Fields ----
    std::shared_ptr<engine::display::Sprite> _box;
    std::shared_ptr<native::text::NativeText> nt;
    std::shared_ptr<lattice::display::Scale3Image> _mBg_input;
    std::shared_ptr<lattice::display::Scale9Image> _mBg_box;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_random;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_enterGame;

    // ---- Overrides ----
    // The frame (text 90421, 640 x 320, close button); the content waits for the pop-up layer's
    // placing ("pop_layout_y_is_ok").
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- Own operations ----
    // The layer placed the pop-up: it moves to y 50 and builds its content.
    virtual void onPop_layout(engine::events::Event* _event);
    virtual void init();
    // The native input on the engine's native stage, then the first random name.
    virtual void setInputText();
    virtual void selectRandomName();
    virtual void onTRIGGERED(engine::events::Event* _event);

    // The record part of "user.init_user": the reply's "name", "avatars" and "team" into the player
    // record, each only when present and of its kind (text, object, list). Answers whether the
    // name was taken, which is when the game's screens are built.
    static bool applyInitUser(const platform::Value& data);
    // The language sent with "user.get_uname".
    static std::string languageCode();

private:
    void onFOCUS();
    // From now on a focus keeps what the input holds (the first focus empties it otherwise).
    void keepTextOnFocus();
    void onEnterFrame();
    std::uint64_t mFocusListener = 0;
    bool mFocused = false;
    // A refused name's notice stands over the input (hidden meanwhile).
    bool mRefusedUnderNotice = false;
};

}  // namespace com::pelvan::game::ui::panel
