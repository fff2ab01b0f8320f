#pragma once
// An invisible touch area: a white quad at alpha 0.01 laid over pictures and texts of a card or a
// screen. Its handler acts on a touch that ends on the area and receives the area's display name,
// which may carry the id the area stands for (a skill id); an empty name means nothing to show.
//
//   auto area = TouchArea::make(255, 55, skillId);
//   TouchArea::onEnded(area, subscriptions(), [this](const std::string& id) { showSkill(id); });

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::display { class Quad; }
namespace engine::events { class Subscriptions; }

namespace com::pelvan::game::ui::element {

class TouchArea {
public:
    TouchArea() = delete;

    using Handler = std::function<void(const std::string& name)>;

    static constexpr double ALPHA = 0.01;

    // A white quad of the size at alpha 0.01 with the display name.
    static std::shared_ptr<engine::display::Quad> make(double width, double height, std::string_view name = {});
    // Runs `handler` with the area's name on each touch that ends on the area, as a subscription of
    // `owner`: it ends with the owner's subscriptions.
    static void onEnded(const std::shared_ptr<engine::display::Quad>& area, engine::events::Subscriptions& owner,
                        Handler handler);
};

}  // namespace com::pelvan::game::ui::element
