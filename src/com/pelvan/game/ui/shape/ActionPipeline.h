#pragma once
// The road of a player's action that ends in a server command: the checks in their order (the
// first refused one explains itself and nothing more happens), an optional confirmation (its "ok"
// guarded by the owner, so a dialog confirmed after the screen closed sends nothing), then the
// send. The send itself answers through screen::guardedReply (record part always, screen part
// while the screen or row lives); states that must survive a refusal (teams, DN slots, equipment
// sets) go through global::OptimisticRecordChange.
//
//   shape::ActionPipeline(*this)
//       .check([&] { return picked.empty(); }, [] { GlobalFunction::popAlert(text(90010), text(97003)); })
//       .confirm("", message)
//       .run([this] { service_sell(); });

#include <functional>
#include <string>
#include <vector>

namespace lattice::core { class LatticeControl; }

namespace com::pelvan::game::ui::shape {

class ActionPipeline {
public:
    explicit ActionPipeline(lattice::core::LatticeControl& owner) : mOwner(owner) {}

    // `refuses` is asked in turn; when it answers true, `explain` runs and the action stops.
    ActionPipeline& check(std::function<bool()> refuses, std::function<void()> explain = nullptr);
    // Asks first with a dialog (title, laid-out text, "ok" and "no").
    ActionPipeline& confirm(std::string title, std::string text);
    // Runs the checks and, when they pass, the send (after the confirmation when one is set).
    // Answers whether the checks passed.
    bool run(std::function<void()> send);

private:
    struct Check {
        std::function<bool()> refuses;
        std::function<void()> explain;
    };
    lattice::core::LatticeControl& mOwner;
    std::vector<Check> mChecks;
    bool mConfirm = false;
    std::string mTitle, mText;
};

}  // namespace com::pelvan::game::ui::shape
