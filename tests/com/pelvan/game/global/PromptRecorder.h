#pragma once
// Records the dialogs the purchase and bag prompts would show (through
// GlobalFunction::s_promptDialogsForTests) and presses their buttons.

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"

namespace testing_buy {

class PromptRecorder {
public:
    using GlobalFunction = com::pelvan::game::global::GlobalFunction;
    using Group = GlobalFunction::AlertButtonGroup;

    struct Shown {
        std::string op;
        std::string title;
        std::string info;
        std::optional<Group> group;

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
        GlobalFunction::s_promptDialogsForTests = [this](const std::string& op, const std::string& title,
                                                         const std::string& info, const std::optional<Group>& group) {
            shown.push_back({op, title, info, group});
        };
    }
    ~PromptRecorder() { GlobalFunction::s_promptDialogsForTests = nullptr; }

    const Shown& last() const { return shown.back(); }

    std::vector<Shown> shown;
};

}  // namespace testing_buy
