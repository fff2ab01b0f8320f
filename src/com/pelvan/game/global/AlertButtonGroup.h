#pragma once
// The buttons of an alert (PanelPop): up to three callbacks with their argument lists and
// captions, the close button's wishes, what runs when the dialog leaves the stage and the hero
// portrait. Every member is optional; an unset one counts as absent. The group is read once,
// when the dialog is built.

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::global {

// A button's callback. It receives the elements of the button's argument list (none without
// one); one that takes no arguments ignores them.
class AlertCallback {
public:
    using Args = std::vector<platform::Value>;

    AlertCallback() = default;
    AlertCallback(std::nullptr_t) {}
    template <class F>
        requires(!std::same_as<std::decay_t<F>, AlertCallback> && std::invocable<F&>)
    AlertCallback(F f) {
        if constexpr (mayBeEmpty<F>()) {
            if (!f) return;
        }
        mFn = [f = std::move(f)](const Args&) mutable { f(); };
    }
    template <class F>
        requires(!std::same_as<std::decay_t<F>, AlertCallback> && !std::invocable<F&> &&
                 std::invocable<F&, const Args&>)
    AlertCallback(F f) {
        if constexpr (mayBeEmpty<F>()) {
            if (!f) return;
        }
        mFn = std::move(f);
    }

    explicit operator bool() const { return static_cast<bool>(mFn); }
    void operator()(const Args& args = {}) const {
        if (mFn) mFn(args);
    }

private:
    // Function pointers and std::functions may hold nothing; such a callback is no callback.
    template <class F>
    static constexpr bool mayBeEmpty() {
        return std::is_pointer_v<F> || requires(F& f) { typename F::result_type; f.target_type(); };
    }

    std::function<void(const Args&)> mFn;
};

struct AlertButtonGroup {
    // The marker in an argument list that keeps the dialog open after the "ok" or "no" callback.
    static constexpr const char* STATUS_NO_DEL_POP = "Pop";

    // The callbacks of the first, second and third button; a button exists only with its callback.
    AlertCallback ok;
    AlertCallback no;
    AlertCallback append;
    // The argument lists (arrays, shared with the caller: taking out the marker changes the
    // caller's array); anything else calls without arguments.
    platform::Value okA;
    platform::Value noA;
    platform::Value appendA;
    // Captions; unset or empty gives the standard ones.
    std::optional<std::string> okUI;
    std::optional<std::string> noUI;
    std::optional<std::string> appendUI;
    // Asks for the close button (taken as true or false; undefined is absent).
    platform::Value closeA;
    // Suppresses the close button even where the layout would add one.
    platform::Value noClose;
    // Runs without arguments when the dialog leaves the stage.
    std::function<void()> close;
    // The portrait's picture name, or the hero definition whose picture is shown (it wins).
    std::optional<std::string> res;
    std::optional<std::string> aid;

    // How many members are set.
    int elementNum() const;

    // The elements of an argument list, the first marker taken out of the caller's array when
    // `takeMarker`; `keep` becomes true when a marker was taken.
    static AlertCallback::Args takeArgs(const platform::Value& list, bool takeMarker, bool& keep);
};

}  // namespace com::pelvan::game::global
