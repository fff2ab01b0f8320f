#pragma once
// The tabs of a tabbed screen, on the panel's tab bar (PanelBase::setTabBar, a TabBarLattice):
//
//   mTabs = std::make_unique<shape::TabController>(*this, s_tabBarSelectedIndex, tearDownAllTabs);
//   mTabs->add({.offAtCreation = [] { return isClosed("center_pvp"); },
//               .onChange = [] { return arenaRefusal(); },
//               .onOffTap = [] { return arenaRefusalOrIgnore(); },
//               .build = [this](shape::TabToken token) { setPVPList(token); }});
//   setTabBar(tabs, mTabs->changeHandler(), mTabs->creationHandler(), 135, 55);
//   mTabs->start();                    // builds the stored tab once (its lock checked after)
//
// - The index shown last lives in the screen's static (`stored`), which stays the facade other
//   code writes before it opens the screen.
// - At creation the tabs whose `offAtCreation` answers true are switched off: they no longer
//   toggle, and a tap on one asks its `onOffTap` (Admit selects it, Refuse shows the dialog).
// - Every change asks the tab's `onChange`: Admit tears all tabs down and builds the new one,
//   Refuse shows the refusal with the screen's dialog and puts the bar back on the tab shown.
// - The stored tab is built exactly once at start, even when it is locked now (its refusal is
//   then shown over it); the bar's deferred commit of that selection builds nothing again.
// - Each build gets a token; `isCurrent(token)` is false once another build (or the screen's
//   tear-down, `end()`) followed, so a reply sent for an old tab applies its data only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/GuardedReply.h"

namespace engine::events { class Event; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::shape {

// What a refused tab shows: the text (with `level` as its placeholder when set) and the hero.
struct TabRefusal {
    std::int32_t textId = 0;
    std::optional<std::int32_t> level;
    std::string hero;
    bool operator==(const TabRefusal&) const = default;
};

// The answer of a lock check.
struct TabAnswer {
    enum Kind { Admit, Refuse, Ignore } kind = Admit;
    TabRefusal refusal;
    static TabAnswer admit() { return {}; }
    static TabAnswer ignore() { return {Ignore, {}}; }
    static TabAnswer refuse(std::int32_t textId, std::optional<std::int32_t> level, std::string hero) {
        return {Refuse, {textId, level, std::move(hero)}};
    }
};

// The build a reply or a delayed call belongs to.
struct TabToken {
    std::uint64_t build = 0;
};

class TabController {
public:
    using Check = std::function<TabAnswer()>;
    struct Tab {
        std::function<bool()> offAtCreation;     // empty: always on
        Check onChange;                          // empty: always admitted
        Check onOffTap;                          // empty: ignored
        std::function<void(TabToken)> build;     // empty: an empty tab
    };
    using Dialog = std::function<void(const TabRefusal&)>;

    // `stored` is the screen's static index; `tearDown` removes every tab's content.
    TabController(screen::PanelBase& panel, std::int32_t& stored, std::function<void()> tearDown,
                  Dialog dialog = {});
    ~TabController();
    TabController(const TabController&) = delete;
    TabController& operator=(const TabController&) = delete;

    void add(Tab tab);

    // Handlers for PanelBase::setTabBar.
    std::function<void(engine::events::Event*)> changeHandler();
    std::function<void(engine::events::Event*)> creationHandler();

    // Selects the stored tab on the bar and builds it (once), then shows its refusal if it is
    // locked now.
    void start();
    // Tears down and builds the tab shown again (a refresh of the screen).
    void rebuild();
    // The screen leaves: every token becomes stale and all tabs are torn down.
    void end();

    // The bar's answers (the handlers above call them).
    void creationComplete();
    void changed();
    void offTap(int index);

    std::int32_t shown() const noexcept { return mShown; }
    TabToken token() const noexcept { return {*mGeneration}; }
    bool isCurrent(TabToken token) const noexcept { return token.build == *mGeneration; }
    // A flag that answers isCurrent for `token` after the controller is gone (then false).
    std::function<bool()> currentTest(TabToken token) const;

    // The default dialog: the error dialog with the text and the hero.
    static void popRefusal(const TabRefusal& refusal);

private:
    void show(std::int32_t index);
    void answer(const TabAnswer& answer);

    screen::PanelBase& mPanel;
    std::int32_t& mStored;
    std::function<void()> mTearDown;
    Dialog mDialog;
    std::vector<Tab> mTabs;
    std::int32_t mShown = -1;
    std::shared_ptr<std::uint64_t> mGeneration = std::make_shared<std::uint64_t>(0);
};

// A reply for one tab build: the record part always runs; the screen part only while `owner` is
// shown and `token` is still its controller's current build.
template <class Record, class Screen>
std::function<void(const platform::Value&)> tabReply(lattice::core::LatticeControl& owner,
                                                     const TabController& tabs, TabToken token, Record record,
                                                     Screen screenPart) {
    auto current = tabs.currentTest(token);
    if constexpr (std::is_void_v<std::invoke_result_t<Record&, const platform::Value&>>) {
        return screen::guardedReply(owner, std::move(record),
                                    [current, screenPart = std::move(screenPart)](const platform::Value& re) mutable {
                                        if (current()) screenPart(re);
                                    });
    } else {
        return screen::guardedReply(
            owner, std::move(record),
            [current, screenPart = std::move(screenPart)](const platform::Value& re, auto result) mutable {
                if (current()) screenPart(re, result);
            });
    }
}

}  // namespace com::pelvan::game::ui::shape
