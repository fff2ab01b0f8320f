// Costs of engine event dispatch on the frame path: an unheard notification, a pooled event to a
// few listeners, a bubbling event up a deep tree, and adding and removing a bound method.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

using namespace engine::events;

namespace {

// Stands in for a display object: it dispatches, listens and, through its parent pointer, gives
// events a way up. The pointer does not own the parent, which must outlive any dispatch that
// bubbles. The count gives the handlers a visible effect.
class Node : public EventDispatcher {
public:
    explicit Node(Node* parent = nullptr) : parent(parent) {}
    Node* parent;
    long count = 0;
    void onEvent(Event*) { ++count; }
    void onFrame(EnterFrameEvent* e) { count += e->passedTime() > 0 ? 1 : 0; }

protected:
    EventDispatcher* bubbleParent() const noexcept override { return parent; }
};

void BM_DispatchWithNoListener(benchmark::State& state) {
    Node n;
    // A listener of another type, so the dispatcher is not empty and the lookup of "triggered" has
    // something to miss.
    n.addEventListener("other", listen(&n, &Node::onEvent));
    for (auto _ : state) n.dispatchEventWith("triggered");
}
BENCHMARK(BM_DispatchWithNoListener);

void BM_DispatchPooledToListeners(benchmark::State& state) {
    // Declared before the dispatcher and so destroyed after it; the bound targets outlive the
    // listeners that point at them.
    std::vector<std::unique_ptr<Node>> targets;
    Node n;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(std::make_unique<Node>());
        n.addEventListener("triggered", listen(targets.back().get(), &Node::onEvent));
    }
    for (auto _ : state) n.dispatchEventWith("triggered");
    benchmark::DoNotOptimize(targets.front()->count);
}
BENCHMARK(BM_DispatchPooledToListeners)->Arg(1)->Arg(5);

void BM_EnterFrameToSubclassListener(benchmark::State& state) {
    Node n;
    n.addEventListener(Event::ENTER_FRAME, listen(&n, &Node::onFrame));
    EnterFrameEvent frame(Event::ENTER_FRAME, 0.016);
    for (auto _ : state) {
        // The one event object serves all iterations, so it is set up again before each dispatch;
        // the positive time makes onFrame count it.
        frame.reset(Event::ENTER_FRAME, false, 0.016);
        n.dispatchEvent(&frame);
    }
    benchmark::DoNotOptimize(n.count);
}
BENCHMARK(BM_EnterFrameToSubclassListener);

void BM_BubbleUpDeepTree(benchmark::State& state) {
    std::vector<std::unique_ptr<Node>> chain;
    chain.push_back(std::make_unique<Node>());
    // Each node's parent is the one added before it, so the front is the root; Arg(8) means seven
    // steps up. Growing the vector moves the owning pointers, not the nodes, so the parent
    // pointers stay valid.
    for (int i = 1; i < state.range(0); ++i) chain.push_back(std::make_unique<Node>(chain.back().get()));
    chain.front()->addEventListener("touch", listen(chain.front().get(), &Node::onEvent));
    for (auto _ : state) chain.back()->dispatchEventWith("touch", true);
    benchmark::DoNotOptimize(chain.front()->count);
}
BENCHMARK(BM_BubbleUpDeepTree)->Arg(8)->Arg(32);

void BM_AddRemoveBoundMethod(benchmark::State& state) {
    Node n;
    // Stays registered throughout, so the dispatcher never drops to zero listeners between
    // iterations.
    n.addEventListener("a", listen(&n, &Node::onEvent));
    for (auto _ : state) {
        n.addEventListener("triggered", listen(&n, &Node::onEvent));
        // Builds a second binding, so removal depends on matching object and method; otherwise
        // listeners would pile up with each iteration.
        n.removeEventListener("triggered", listen(&n, &Node::onEvent));
    }
}
BENCHMARK(BM_AddRemoveBoundMethod);

}  // namespace
BENCHMARK_MAIN();
