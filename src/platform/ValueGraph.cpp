/*
 * Makes and frees the graphs that decoded values live in, and turns parts of them back into plain
 * values. Boxes are placed one after another in raw blocks, so freeing takes two passes:
 * destructors run for the boxes on the graph's list, then the blocks go whole. A box that comes to
 * own heap memory must therefore be on that list, or its memory outlives the graph. copyOut goes
 * the other way and rebuilds what it reaches outside any graph, with a stack of its own in place
 * of recursion.
 */
#include "platform/ValueGraph.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ValueBox.h"

namespace platform {

namespace {

using detail::ValueBox;

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Doubling of the block size stops at 1 MiB; a caller's estimate may raise the first block
// further, up to 64 MiB.
constexpr std::size_t kMaxBlock = std::size_t(1) << 20;
constexpr std::size_t kMaxFirstBlock = std::size_t(64) << 20;

// The mask works because the alignment is a power of two: with 16, a size of 1 gives 16, 16 stays
// 16 and 17 gives 32.
std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

std::atomic<std::size_t> g_liveGraphs{0};

// Whether a string's characters are on the heap (past the ones a string holds in place).
bool onHeap(const std::string& s) noexcept { return s.capacity() > std::string().capacity(); }

}  // namespace

// With standard layout the address of a graph is also that of its first member, so space_ has to
// stay first.
static_assert(std::is_standard_layout_v<ValueGraph>, "a graph's free space is read through its address");

struct ValueGraph::Block {
    Block* next;
};

ValueGraph* ValueGraph::create(std::size_t expectedBytes) {
    auto* graph = new ValueGraph();
    // An estimate can raise the block size but not lower it: 1000 leaves the default 4096. No
    // block is allocated here; the first allocation does that.
    if (expectedBytes > graph->blockSize_) graph->blockSize_ = std::min(roundUp(expectedBytes), kMaxFirstBlock);
    g_liveGraphs.fetch_add(1, std::memory_order_relaxed);
    return graph;
}

std::size_t ValueGraph::liveCount() noexcept { return g_liveGraphs.load(std::memory_order_relaxed); }

void* detail::allocateInGraph(ValueGraph* graph, std::size_t bytes) { return graph->allocate(bytes); }

void detail::destroyWithGraph(ValueBox* box) noexcept { box->graph->destroyWhenFreed(box); }

ValueGraph::~ValueGraph() {
    g_liveGraphs.fetch_sub(1, std::memory_order_relaxed);
    for (ValueBox* box = boxes_; box;) {
        // Read before the destructor runs, which ends the life of the box and its link.
        ValueBox* next = box->nextInGraph;
        switch (box->kind) {
            case Value::Kind::String: static_cast<detail::StringBox*>(box)->~StringBox(); break;
            case Value::Kind::Array: static_cast<ArrayData*>(box)->~ArrayData(); break;
            case Value::Kind::Object: static_cast<ObjectData*>(box)->~ObjectData(); break;
            default: break;
        }
        box = next;
    }
    // The boxes lie inside these blocks, so this loop has to come after the last destructor.
    for (Block* b = blocks_; b;) {
        Block* next = b->next;
        ::operator delete(static_cast<void*>(b));
        b = next;
    }
}

// The rest of the current block is given up, and a request larger than the block size gets a block
// of its own size. With a 16-byte header, a 64-byte box in a 4096-byte block sits at offset 16,
// and the free space runs from 80 to 4096.
void* ValueGraph::allocateInNewBlock(std::size_t size) {
    const std::size_t header = roundUp(sizeof(Block));
    const std::size_t bytes = std::max(blockSize_, header + size);
    auto* block = static_cast<Block*>(::operator new(bytes));
    block->next = blocks_;
    blocks_ = block;
    space_.next = reinterpret_cast<char*>(block) + header + size;
    space_.end = reinterpret_cast<char*>(block) + bytes;
    // Sizes go 4096, 8192 and so on to 1 MiB. A first block of 8 MiB is past that limit already,
    // so the size stays at 8 MiB.
    blockSize_ = std::min(blockSize_ * 2, std::max(kMaxBlock, blockSize_));
    return reinterpret_cast<char*>(block) + header;
}

void ValueGraph::nameClass(ObjectData* box, std::string_view className) {
    box->className.assign(className);
    // A short name lies in the box itself and goes with the block; a longer one needs the
    // destructor to free its characters.
    if (onHeap(box->className)) destroyWhenFreed(box);
}

ObjectRef ValueGraph::newMemberTable() {
    auto* box = new (allocate(sizeof(ObjectData))) ObjectData(this);
    linkTo(box, Value::Kind::Object);
    return ObjectRef::linkTo(box);
}

bool ValueGraph::sameGraphOwner(const Value& v, const ValueGraph* graph) noexcept {
    return Value::boxed(v.kind_) && !v.link_ && v.box_ && v.box_->graph == graph;
}

Value ValueGraph::copyOut(const Value& v) {
    // A graph's string becomes a plain one; other strings and the scalars are shared.
    auto leaf = [](const Value& part) {
        return part.box_ && part.box_->graph ? Value(std::string(textOf(part))) : Value(part);
    };
    auto plainName = [](const Key& name) { return name.shared() && name.box()->graph ? Key(name.view()) : name; };
    if (v.kind_ != Value::Kind::Array && v.kind_ != Value::Kind::Object)
        return v.kind_ == Value::Kind::String ? leaf(v) : v;
    // A root outside any graph is returned as it is, without a look at its members.
    if (!v.box_->graph) return v;

    // A depth-first walk with a stack of its own. A container reached again shares its copy; one
    // reached again while its own members are being copied contains itself, which plain values
    // cannot hold (they would never be freed): the copy is cut there (null).
    struct Copy {
        Value value;
        // False while the members are still being copied, which tells a cycle from a part that is
        // merely shared.
        bool done = false;
    };
    struct Frame {
        const ValueBox* from;
        ValueBox* to;
        // Counts the items first and the named members after them: with 3 items and 2 names, 0 to
        // 2 are items, 3 and 4 are names, and 5 ends the frame.
        std::size_t next = 0;
    };
    std::unordered_map<const ValueBox*, Copy> copies;
    std::vector<Frame> path;
    auto copyOf = [&](const Value& part) -> Value {
        if (part.kind_ != Value::Kind::Array && part.kind_ != Value::Kind::Object)
            return part.kind_ == Value::Kind::String ? leaf(part) : part;
        if (!part.box_->graph) return part;   // a container of the program's own, kept as it is
        auto [it, fresh] = copies.try_emplace(part.box_);
        if (!fresh) return it->second.done ? it->second.value : Value::null();
        Value made = part.kind_ == Value::Kind::Array ? Value::newArray() : Value::newObject();
        if (part.kind_ == Value::Kind::Array) {
            const auto& a = *static_cast<const ArrayData*>(part.box_);
            auto& out = *static_cast<ArrayData*>(made.box_);
            out.items.reserve(a.items.size());
            if (a.assoc) out.assoc = makeObject();
        } else {
            const auto& o = *static_cast<const ObjectData*>(part.box_);
            auto& out = *static_cast<ObjectData*>(made.box_);
            out.className = o.className;
            out.sealedCount = o.sealedCount;
            out.reserve(o.size());
        }
        // The map holds an owner of each new container until the function returns, so the raw `to`
        // pointer in its frame stays valid.
        it->second.value = made;
        path.push_back({part.box_, made.box_});
        return made;
    };

    Value root = copyOf(v);
    while (!path.empty()) {
        Frame& top = path.back();
        const ValueBox* from = top.from;
        ValueBox* to = top.to;
        const std::size_t i = top.next++;
        if (from->kind == Value::Kind::Array) {
            const auto& a = *static_cast<const ArrayData*>(from);
            auto& out = *static_cast<ArrayData*>(to);
            const std::size_t named = a.assoc ? a.assoc->size() : 0;
            if (i < a.items.size()) {
                // A container goes into its parent still empty; its own frame, now on top of the
                // path, fills the same box in the following turns.
                Value item = copyOf(a.items[i]);   // may grow the path: `top` is not used after
                out.items.push_back(std::move(item));
                continue;
            }
            if (i < a.items.size() + named) {
                const Member& m = a.assoc->members()[i - a.items.size()];
                Value item = copyOf(m.second);
                out.assoc->set(plainName(m.first), std::move(item));
                continue;
            }
        } else {
            const auto& o = *static_cast<const ObjectData*>(from);
            if (i < o.size()) {
                const Member& m = o.members()[i];
                Value item = copyOf(m.second);
                static_cast<ObjectData*>(to)->set(plainName(m.first), std::move(item));
                continue;
            }
        }
        // Frames pushed for the members lie above this one, so they have finished by now and the
        // copy is complete.
        copies[from].done = true;
        path.pop_back();
    }
    return root;
}

}  // namespace platform
