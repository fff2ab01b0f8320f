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
constexpr std::size_t kMaxFirstBlock = std::size_t(64) << 20;

std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

struct ValueGraph::Block {
    Block* next;
};

ValueGraph* ValueGraph::create(std::size_t expectedBytes) {
    auto* graph = new ValueGraph();
    if (expectedBytes > graph->blockSize_) graph->blockSize_ = std::min(roundUp(expectedBytes), kMaxFirstBlock);
    return graph;
}

void* detail::allocateInGraph(ValueGraph* graph, std::size_t bytes) { return graph->allocate(bytes); }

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
    for (Block* b = blocks_; b;) {
        Block* next = b->next;
        ::operator delete(static_cast<void*>(b));
        b = next;
    }
}

void* ValueGraph::allocateInNewBlock(std::size_t size) {
    const std::size_t header = roundUp(sizeof(Block));
    const std::size_t bytes = std::max(blockSize_, header + size);
    auto* block = static_cast<Block*>(::operator new(bytes));
    block->next = blocks_;
    blocks_ = block;
    next_ = reinterpret_cast<char*>(block) + header + size;
    end_ = reinterpret_cast<char*>(block) + bytes;
    blockSize_ = std::min(blockSize_ * 2, std::max(kMaxBlock, blockSize_));
    return reinterpret_cast<char*>(block) + header;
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
    auto* box = new (allocate(sizeof(ArrayData))) ArrayData(this);
    Value v = linkTo(box, Value::Kind::Array);
    if (reserve) box->items.reserve(reserve);
    return v;
}

Value ValueGraph::newObject(std::string_view className) {
    auto* box = new (allocate(sizeof(ObjectData))) ObjectData(this);
    Value v = linkTo(box, Value::Kind::Object);
    if (!className.empty()) box->className.assign(className);
    return v;
}

ObjectRef ValueGraph::newMemberTable() {
    auto* box = new (allocate(sizeof(ObjectData))) ObjectData(this);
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

bool ValueGraph::sameGraphOwner(const Value& v, const ValueGraph* graph) noexcept {
    return Value::boxed(v.kind_) && !v.link_ && v.box_ && v.box_->graph == graph;
}

}  // namespace platform
