#pragma once
// One template of which the player holds souls, on the soul screen's hero-soul or equipment-soul
// tab: its picture and name, how many souls one exchange takes, the progress, and the exchange
// button (enough souls, glowing) or a "too few" note. Touching the row tells how many souls are
// still missing. The button checks the bag's room and sends the exchange at once; the answer
// replaces the player's collection and soul counts of the kind, shows what was made and makes the
// soul screen list the kind again.
//
// The hero and the equipment row are one class; what differs is the Twin table they are made with,
// registered as "ItemAvatarSoul" and "ItemEquipSoul". The datum: {id: template id, name, current,
// need, star, status}.

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class DisplayObject; }
namespace engine::events { class TouchEvent; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemSoulExchange : public ItemBase {
public:
    struct Twin {
        const char* className;
        const char* soulType;      // the award type of the picture
        const char* awardType;     // the award type of what an exchange makes
        const char* command;
        const char* param;         // the request's id parameter
        const char* collection;    // the player's collection the answer replaces
        const char* souls;         // the player's soul map the answer replaces
        const char* event;         // raised after an exchange
        int collectText;
        double pictureDy;
        int progressHeight;
        bool hero;
    };
    static const Twin AVATAR;
    static const Twin EQUIP;
    static constexpr const char* BG = "UI_bg_9slice_0_0000";
    static void registerRows();

    explicit ItemSoulExchange(const Twin& twin);
    ~ItemSoulExchange() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void onTouch(engine::events::TouchEvent* _event);
    void mBtn_Triggerd(engine::events::Event* _event);
    // The record part of an exchange's answer: the collection and the soul map the answer carries
    // replace the player's; the echoed template id, or nothing without one.
    static std::optional<std::string> reService(const Twin& twin, const Value& _re);
    // The award pop-up of the made hero or item, then the kind's list event.
    static void announce(const Twin& twin, const std::string& _id);

    const Twin& twin() const { return mTwin; }
    // The template's definition name.
    std::string definitionName() const;

    const Twin& mTwin;
    bool mStatus_full = false;
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<engine::display::Quad> mQuad;
    std::shared_ptr<engine::display::DisplayObject> mPicture;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mCollect_txt;
    std::shared_ptr<engine::text::TextField> mPlan_txt;
    std::shared_ptr<ZAV_Scale9Button> mBtn;
    std::shared_ptr<engine::text::TextField> mTxt;
};

}  // namespace com::pelvan::game::ui::element
