#include "platform/ValueGraph.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "platform/ValueBox.h"

namespace platform {

namespace {

using detail::ValueBox;

// A decoded container: its box and its data in one piece of the graph's blocks. The box's pointer
// does not own (the graph does), so copying an ArrayRef of it costs no count.
struct GraphArrayBox : detail::ArrayBox {
    GraphArrayBox() : detail::ArrayBox(nullptr) { p = ArrayRef(ArrayRef(), &data); }
    ArrayData data;
};

struct GraphObjectBox : detail::ObjectBox {
    GraphObjectBox() : detail::ObjectBox(nullptr) { p = ObjectRef(ObjectRef(), &data); }
    ObjectData data;
};

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kMaxBlock = std::size_t(1) << 20;

std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

struct ValueGraph::Block {
    Block* next;
};

ValueGraph* ValueGraph::create() { return new ValueGraph(); }

void ValueGraph::release() noexcept {
    if (--refs_ == 0) detail::reapGraph(this);
}

ValueGraph::~ValueGraph() {
    for (ValueBox* box = boxes_; box;) {
        ValueBox* next = box->nextInGraph;
        switch (box->kind) {
            case Value::Kind::String: static_cast<detail::StringBox*>(box)->~StringBox(); break;
            case Value::Kind::Array: static_cast<GraphArrayBox*>(box)->~GraphArrayBox(); break;
            case Value::Kind::Object: static_cast<GraphObjectBox*>(box)->~GraphObjectBox(); break;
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

void* ValueGraph::allocate(std::size_t size) {
    size = roundUp(size);
    if (static_cast<std::size_t>(end_ - next_) < size) {
        const std::size_t header = roundUp(sizeof(Block));
        const std::size_t bytes = std::max(blockSize_, header + size);
        auto* block = static_cast<Block*>(::operator new(bytes));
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
    auto* box = new (allocate(sizeof(GraphArrayBox))) GraphArrayBox();
    Value v = linkTo(box, Value::Kind::Array);
    if (reserve) box->data.items.reserve(reserve);
    return v;
}

Value ValueGraph::newObject(std::string_view className) {
    auto* box = new (allocate(sizeof(GraphObjectBox))) GraphObjectBox();
    Value v = linkTo(box, Value::Kind::Object);
    if (!className.empty()) box->data.className.assign(className);
    return v;
}

ObjectRef ValueGraph::newMemberTable() {
    auto* box = new (allocate(sizeof(GraphObjectBox))) GraphObjectBox();
    linkTo(box, Value::Kind::Object);
    return box->p;
}

Value ValueGraph::newString(std::string_view text) {
    if (text.empty()) return Value(std::string());
    auto* box = new (allocate(sizeof(detail::StringBox))) detail::StringBox(std::string(text));
    return linkTo(box, Value::Kind::String);
}

bool ValueGraph::heldOnce(const Value& v) noexcept {
    // One count on its own box and one on its data: the box's.
    if (v.kind_ != Value::Kind::Array && v.kind_ != Value::Kind::Object) return false;
    const ValueBox* box = v.box_;
    if (v.link_ || !box || box->graph || box->refs != 1) return false;
    if (v.kind_ == Value::Kind::Array) return static_cast<const detail::ArrayBox*>(box)->p.use_count() == 1;
    if (v.kind_ == Value::Kind::Object) return static_cast<const detail::ObjectBox*>(box)->p.use_count() == 1;
    return false;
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

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
ValueBox* ValueGraph::boxOf(const ArrayData* data) noexcept {
    return reinterpret_cast<GraphArrayBox*>(reinterpret_cast<char*>(const_cast<ArrayData*>(data)) -
                                            offsetof(GraphArrayBox, data));
}
ValueBox* ValueGraph::boxOf(const ObjectData* data) noexcept {
    return reinterpret_cast<GraphObjectBox*>(reinterpret_cast<char*>(const_cast<ObjectData*>(data)) -
                                             offsetof(GraphObjectBox, data));
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace platform
