#pragma once
// A listener of engine events: a callback together with the identity that decides whether two
// listeners are "the same listener" (see EventDispatcher.h for the rules and the usual shapes).
//
//   listen(this, &Panel::onTouch)      a method bound to an object; identity = (object, method)
//   listen(&onResize)                  a free function; identity = the function
//   listen([this](Event* e) { ... })   any other callable; identity = this Listener (and its copies)
//
// A callback takes no argument, the event, or the event and its data; the number of parameters
// it declares decides what it gets. The event parameter may be a subclass of Event
// (`void onTouch(TouchEvent*)`): an event of another class raises TypeError.
//
// A Listener is small and cheap to copy (one reference count for callables, none otherwise).
// Calling it never allocates.

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Value.h"

namespace engine::events {

class Event;

class Listener {
public:
    Listener() noexcept = default;

    // Any callable object (lambda, functor, std::function). Each such Listener is a listener of
    // its own: keep it (or a copy) to remove it later.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Listener> && !std::is_pointer_v<D> &&
                                       !std::is_member_pointer_v<D>>>
    Listener(F&& callable) {   // NOLINT: implicit on purpose, so a lambda can be passed directly
        auto box = std::make_shared<D>(std::forward<F>(callable));
        mObject = box.get();
        mThunk = &callableThunk<D>;
        mKeepAlive = std::move(box);
    }

    // A free function with no parameter, an event parameter, or an event and a data parameter.
    template <class R, class... A>
    Listener(R (*function)(A...)) noexcept {   // NOLINT: implicit on purpose
        static_assert(sizeof(function) <= sizeof(mMethod));
        if (!function) return;
        std::memcpy(mMethod, &function, sizeof(function));
        mThunk = &functionThunk<R (*)(A...)>;
    }

    // A method bound to an object (the object is not owned: remove the listener before the object
    // goes away). `listen(object, &C::method)` is the usual way to write it.
    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    Listener(C* object, M method) noexcept {
        static_assert(sizeof(method) <= sizeof(mMethod), "member function pointer too large");
        if (!object || !method) return;
        mObject = const_cast<void*>(static_cast<const void*>(object));
        std::memcpy(mMethod, &method, sizeof(method));
        mThunk = &methodThunk<C, M>;
    }

    // False for a default-constructed (null) listener.
    explicit operator bool() const noexcept { return mThunk != nullptr; }

    // Same listener: the same method bound to the same object, the same free function, or copies
    // of the same callable Listener.
    bool operator==(const Listener& other) const noexcept {
        return mObject == other.mObject && std::memcmp(mMethod, other.mMethod, sizeof(mMethod)) == 0 &&
               (mThunk == nullptr) == (other.mThunk == nullptr);
    }
    bool operator!=(const Listener& other) const noexcept { return !(*this == other); }

    // Calls the callback with what it declares: nothing, the event, or the event and its data
    // (read just before the call). Must not be called on a null listener.
    void operator()(Event* event) const { mThunk(mObject, mMethod, event); }

private:
    using Thunk = void (*)(void* object, const unsigned char* method, Event* event);

    // The parameter list of a function, method or call operator.
    template <class... A>
    struct Params {};
    template <class T>
    struct Signature;
    template <class R, class... A>
    struct Signature<R (*)(A...)> { using Args = Params<A...>; };
    template <class R, class K, class... A>
    struct Signature<R (K::*)(A...)> { using Args = Params<A...>; };
    template <class R, class K, class... A>
    struct Signature<R (K::*)(A...) const> { using Args = Params<A...>; };
    template <class R, class K, class... A>
    struct Signature<R (K::*)(A...) noexcept> { using Args = Params<A...>; };
    template <class R, class K, class... A>
    struct Signature<R (K::*)(A...) const noexcept> { using Args = Params<A...>; };

    static const platform::Value& eventData(Event* event) noexcept;
    [[noreturn]] static void throwCoercion(Event* event);

    // The event as the class the listener's first parameter names.
    template <class P>
    static P castEvent(Event* event) {
        static_assert(std::is_pointer_v<P>, "the first parameter of a listener is a pointer to the event");
        using Target = std::remove_cv_t<std::remove_pointer_t<P>>;
        if constexpr (std::is_same_v<Target, Event>) {
            return event;
        } else {
            auto* cast = dynamic_cast<Target*>(event);
            if (!cast && event) throwCoercion(event);
            return cast;
        }
    }

    // Calls `f` with as many of (event, data) as it declares.
    template <class F>
    static void callWith(F&& f, Event*, Params<>) { f(); }
    template <class F, class A0>
    static void callWith(F&& f, Event* event, Params<A0>) { f(castEvent<std::remove_cvref_t<A0>>(event)); }
    template <class F, class A0, class A1>
    static void callWith(F&& f, Event* event, Params<A0, A1>) {
        auto e = castEvent<std::remove_cvref_t<A0>>(event);
        f(e, eventData(event));
    }

    template <class Fn>
    static void functionThunk(void*, const unsigned char* bytes, Event* event) {
        Fn function;
        std::memcpy(&function, bytes, sizeof(function));
        callWith(function, event, typename Signature<Fn>::Args{});
    }

    template <class C, class M>
    static void methodThunk(void* object, const unsigned char* bytes, Event* event) {
        // Copied out first: the listener list may move while the call runs.
        M method;
        std::memcpy(&method, bytes, sizeof(method));
        C* self = static_cast<C*>(object);
        callWith([self, method](auto&&... args) { (self->*method)(std::forward<decltype(args)>(args)...); },
                 event, typename Signature<M>::Args{});
    }

    template <class D>
    static void callableThunk(void* object, const unsigned char*, Event* event) {
        callWith(*static_cast<D*>(object), event, typename Signature<decltype(&D::operator())>::Args{});
    }

    Thunk mThunk = nullptr;
    void* mObject = nullptr;                                       // bound object, or the callable's box
    alignas(void*) unsigned char mMethod[2 * sizeof(void*)] = {};  // method or function pointer bytes
    std::shared_ptr<void> mKeepAlive;                              // owns a callable's box
};

// A listener of a method bound to an object; see the comment at the top of this file.
template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
Listener listen(C* object, M method) noexcept {
    return Listener(object, method);
}

// A listener of a free function or of any other callable.
template <class F>
Listener listen(F&& callable) {
    return Listener(std::forward<F>(callable));
}

}  // namespace engine::events
