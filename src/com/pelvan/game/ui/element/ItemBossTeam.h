#pragma once
// One hero of the player's team on the zone boss's pages: the hero card and, over it, the hero's
// part in the shared fight. The battle page drives every slot of its strip at once:
//
// - setClip_fight: the attack. The door glow plays over the card; once it is done, a looping
//   background, a beam towards the boss and its impact appear below the card and pulse with every
//   frame change of the background, with a hit star and a flying coin on every second change;
//   the 30th change ends the attack.
// - setClip_reLife: the revive effect over the card (the super revive has its own), with two
//   sounds on the overlay's clock; at its end the card is in colour again.
// - setClip_del: the card turns grey (a running clip goes on).
// - clearClip_fight: stops the running clip; coins already flying finish on their own clock.
//
// The slot keeps its clips on two private jugglers advanced by its own frame handler, so they
// stop with the slot.

#include <memory>
#include <vector>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class MovieClip; class Image; class Sprite; class DisplayObject; }
namespace engine::animation { class Juggler; }
namespace engine::events { class EnterFrameEvent; }

namespace com::pelvan::game::ui::element {

class ItemBossTeam : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemBossTeam";
    static lattice::controls::renderers::ItemRendererType registerRow();

    // The pulse of an attack: card scale, beam x scale and impact scale for a frame-change count.
    struct Pulse {
        double card, beam, impact;
    };
    static Pulse pulseFor(int count) { return count % 2 == 0 ? Pulse{1.1, 0.8, 0.9} : Pulse{1.0, 1.0, 1.0}; }

    ItemBossTeam();
    ~ItemBossTeam() override;

    // ---- Slots ----
    std::shared_ptr<engine::display::MovieClip> mClip_fight_ready;
    std::shared_ptr<engine::display::MovieClip> mClip_fight_bg;
    std::vector<std::shared_ptr<engine::display::MovieClip>> mClip_fight_star;
    std::shared_ptr<engine::display::Image> mClip_fight_a;
    std::shared_ptr<engine::display::Image> mClip_fight_b;
    std::unique_ptr<engine::animation::Juggler> mClip_juggler;
    std::unique_ptr<engine::animation::Juggler> mClip_juggler_gold;
    double mTimer_fight = 0;
    double mFrame_curr = -1;
    std::shared_ptr<engine::display::Sprite> mBox_gold;
    int mClip_type = 0;
    double mBossYV = 0;
    platform::geom::Rectangle mBossYEnd;

    void init(const Value& _data) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    void onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event);
    // Advances the slot's clips by `seconds` (the frame handler; tests call it too).
    void advance(double seconds);
    void onComplete_gold_a(const std::shared_ptr<engine::display::Image>& _gold);
    void onComplete_gold_b(const std::shared_ptr<engine::display::Image>& _gold);
    // `_bossYV`: the distance from the boss down to the strip; `_dis`: the space the slot's place
    // is read in (the attack button).
    void setClip_fight(double _bossYV, engine::display::DisplayObject* _dis);
    void setClip_del();
    void clearAvatarFilter();
    void clearClip_fight();
    void setClip_reLife(int _status);

    // Whether the card is grey (read by tests).
    bool fallen() const;
};

}  // namespace com::pelvan::game::ui::element
