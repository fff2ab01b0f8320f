#include "platform/ValueGraph.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/ValueBox.h"

namespace platform {

namespace {

using detail::ValueBox;

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kMaxBlock = std::size_t(1) << 20;

std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

struct ValueGraph::Block {
    Block* next;
    std::size_t bytes;
};

namespace {

// Blocks of freed graphs, kept for the next graphs of the same thread: a large reply decoded again
// and again would otherwise take fresh pages from the system (and fault them in) every time. Kept
// by size (the standard sizes 4 KiB to 1 MiB), up to kMaxKeptBytes in all.
class BlockCache {
public:
    static constexpr std::size_t kClasses = 9;   // 4 KiB << 0 .. 8
    static constexpr std::size_t kMaxKeptBytes = std::size_t(8) << 20;

    ~BlockCache() {
        t_alive = false;
        for (auto*& head : free_)
            while (head) {
                auto* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
    static BlockCache* get() noexcept {
        if (!t_alive) return nullptr;   // the thread is ending
        thread_local BlockCache cache;
        return t_alive ? &cache : nullptr;
    }
    // A kept block of exactly `bytes`, or null.
    ValueGraph::Block* take(std::size_t bytes) noexcept {
        const std::size_t c = classOf(bytes);
        if (c >= kClasses || !free_[c]) return nullptr;
        ValueGraph::Block* b = free_[c];
        free_[c] = b->next;
        kept_ -= b->bytes;
        return b;
    }
    // Keeps the block, or answers false (the caller frees it).
    bool keep(ValueGraph::Block* b) noexcept {
        const std::size_t c = classOf(b->bytes);
        if (c >= kClasses || kept_ + b->bytes > kMaxKeptBytes) return false;
        b->next = free_[c];
        free_[c] = b;
        kept_ += b->bytes;
        return true;
    }

private:
    static std::size_t classOf(std::size_t bytes) noexcept {
        for (std::size_t c = 0; c < kClasses; ++c)
            if (bytes == (std::size_t(4096) << c)) return c;
        return kClasses;
    }
    static thread_local bool t_alive;
    ValueGraph::Block* free_[kClasses] = {};
    std::size_t kept_ = 0;
};

thread_local bool BlockCache::t_alive = true;

}  // namespace

ValueGraph* ValueGraph::create() { return new ValueGraph(); }

void ValueGraph::release() noexcept {
    if (--refs_ == 0) detail::reapGraph(this);
}

ValueGraph::~ValueGraph() {
    for (ValueBox* box = boxes_; box;) {
        ValueBox* next = box->nextInGraph;
        switch (box->kind) {
            case Value::Kind::String: static_cast<detail::StringBox*>(box)->~StringBox(); break;
            case Value::Kind::Array: static_cast<ArrayData*>(box)->~ArrayData(); break;
            case Value::Kind::Object: static_cast<ObjectData*>(box)->~ObjectData(); break;
            default: break;
        }
        box = next;
    }
    BlockCache* cache = BlockCache::get();
    for (Block* b = blocks_; b;) {
        Block* next = b->next;
        if (!cache || !cache->keep(b)) ::operator delete(static_cast<void*>(b));
        b = next;
    }
}

void* ValueGraph::allocate(std::size_t size) {
    size = roundUp(size);
    if (static_cast<std::size_t>(end_ - next_) < size) {
        const std::size_t header = roundUp(sizeof(Block));
        const std::size_t bytes = std::max(blockSize_, header + size);
        BlockCache* cache = bytes == blockSize_ ? BlockCache::get() : nullptr;
        Block* block = cache ? cache->take(bytes) : nullptr;
        if (!block) block = static_cast<Block*>(::operator new(bytes));
        block->bytes = bytes;
        block->next = blocks_;
        blocks_ = block;
        next_ = reinterpret_cast<char*>(block) + header;
        end_ = reinterpret_cast<char*>(block) + bytes;
        blockSize_ = std::min(blockSize_ * 2, kMaxBlock);
    }
    void* out = next_;
    next_ += size;
    return out;
}

Value ValueGraph::linkTo(ValueBox* box, Value::Kind kind) noexcept {
    box->graph = this;
    box->nextInGraph = boxes_;
    boxes_ = box;
    Value v;
    v.kind_ = kind;
    v.link_ = true;
    v.box_ = box;
    return v;
}

Value ValueGraph::newArray(std::size_t reserve) {
    auto* box = new (allocate(sizeof(ArrayData))) ArrayData();
    Value v = linkTo(box, Value::Kind::Array);
    if (reserve) box->items.reserve(reserve);
    return v;
}

Value ValueGraph::newObject(std::string_view className) {
    auto* box = new (allocate(sizeof(ObjectData))) ObjectData();
    Value v = linkTo(box, Value::Kind::Object);
    if (!className.empty()) box->className.assign(className);
    return v;
}

ObjectRef ValueGraph::newMemberTable() {
    auto* box = new (allocate(sizeof(ObjectData))) ObjectData();
    linkTo(box, Value::Kind::Object);
    return ObjectRef::linkTo(box);
}

Value ValueGraph::newString(std::string_view text) {
    if (text.empty()) return Value(std::string());
    auto* box = new (allocate(sizeof(detail::StringBox))) detail::StringBox(std::string(text));
    return linkTo(box, Value::Kind::String);
}

Key ValueGraph::nameOf(const Value& s) {
    const std::string& text = s.asString();
    if (text.size() <= Key::kSmallMax || s.kind_ != Value::Kind::String || !s.box_ || !s.box_->graph)
        return Key(std::string_view(text));
    return Key::linkTo(static_cast<detail::StringBox*>(s.box_));
}

bool ValueGraph::heldOnce(const Value& v) noexcept {
    if (v.kind_ != Value::Kind::Array && v.kind_ != Value::Kind::Object) return false;
    const ValueBox* box = v.box_;
    return !v.link_ && box && !box->graph && box->refs == 1;
}

bool ValueGraph::sameGraphOwner(const Value& v, const ValueGraph* graph) noexcept {
    return Value::boxed(v.kind_) && !v.link_ && v.box_ && v.box_->graph == graph;
}

Value ValueGraph::link(const Value& v) noexcept {
    if (Value::boxed(v.kind_) && v.box_ && v.box_->graph) {
        Value out;
        out.kind_ = v.kind_;
        out.link_ = true;
        out.box_ = v.box_;
        return out;
    }
    return v;
}

}  // namespace platform
