#pragma once
// Records the alerts the purchase and bag prompts show (through GlobalFunction::s_alertFactory,
// which then gives a plain sprite to the queue) and presses their buttons.

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/Sprite.h"

namespace testing_buy {

class PromptRecorder {
public:
    using GlobalFunction = com::pelvan::game::global::GlobalFunction;
    using Group = GlobalFunction::AlertButtonGroup;

    struct Shown {
        std::string title;
        std::string info;
        std::optional<Group> group;

        // True when the alert has a button (an error message has none).
        bool buttons() const { return group && (group->ok || group->no || group->append); }
        // The text without its markup.
        std::string plain() const { return std::regex_replace(info, std::regex("<[^>]*>"), ""); }
        // Presses a button: its callback with the argument list, the marker taken out.
        void press(const std::string& button) const {
            // Copies: the callback may show the next dialog, which moves the recorded ones.
            const Group& g = group.value();
            const auto fn = button == "ok" ? g.ok : button == "no" ? g.no : g.append;
            const platform::Value list = button == "ok" ? g.okA : button == "no" ? g.noA : g.appendA;
            bool keep = false;
            fn(Group::takeArgs(list, button != "append", keep));
        }
    };

    PromptRecorder() {
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<Group> group) {
            shown.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~PromptRecorder() { GlobalFunction::s_alertFactory = nullptr; }

    const Shown& last() const { return shown.back(); }

    std::vector<Shown> shown;
};

}  // namespace testing_buy
