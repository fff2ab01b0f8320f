/*
 * Holds, for one player record at a time, a copy of the last accepted state of each part and a
 * list of the requests on their way. begin() takes the copies, send() files what a request carries
 * before passing it on, and the reply or the error broadcast finds its entry by action id. A reply
 * turns the carried copies into the accepted ones; a refusal writes the accepted ones back into
 * the live record. begin() has to run before the record is changed, or its copy would already
 * contain the change.
 */
#include "com/pelvan/game/global/OptimisticRecordChange.h"

#include <memory>
#include <vector>

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::global {

using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

constexpr OptimisticRecordChange::Part kParts[] = {OptimisticRecordChange::TEAM, OptimisticRecordChange::DN,
                                                   OptimisticRecordChange::EQUIPS};

// Turns a part's bit into its array index: TEAM (1) gives 0, DN (2) gives 1, EQUIPS (4) gives 2.
int slot(OptimisticRecordChange::Part part) { return part == OptimisticRecordChange::TEAM ? 0 : part == OptimisticRecordChange::DN ? 1 : 2; }

struct Inflight {
    // Empty from the filing in send() until the sender has returned, because the id is read from
    // the params only then.
    std::string actionId;
    // A mask of Part bits; `sent` is filled only at the slots of these bits.
    unsigned parts = 0;
    Value sent[3];
    OptimisticRecordChange::RefusalFunction onRefused;
};

struct State {
    platform::ObjectRef owner;   // the record the states belong to (held, so its address is not reused)
    // An undefined slot means no accepted state is known for that part, and a refusal then leaves
    // the part as it is.
    Value accepted[3];
    std::vector<Inflight> inflight;
    std::weak_ptr<engine::events::EventDispatcher> listening;
};

State& state() {
    static State s;
    return s;
}

// Team, DN and equipment states are a few levels deep; a decoded record may still hold shared or
// circular references, so copies and restores stop descending past this depth (sharing what lies
// below) instead of looping.
constexpr int kMaxDepth = 16;

Value copyTree(const Value& v, int depth = 0) {
    if (depth >= kMaxDepth) return v;
    if (v.isArray()) {
        Value out = Value::newArray();
        for (const Value& item : v.array()->items) out.push(copyTree(item, depth + 1));
        return out;
    }
    if (v.isObject()) {
        Value out = Value::newObject();
        for (const auto& [key, member] : v.object()->members()) out.set(key, copyTree(member, depth + 1));
        return out;
    }
    return v;
}

// Makes `target` hold what `source` holds, keeping the identity of the containers of `target`
// wherever both sides have a container of the same kind.
void restoreInto(Value& target, const Value& source, int depth = 0) {
    if (depth >= kMaxDepth) return;
    if (target.isArray() && source.isArray()) {
        auto& items = target.array()->items;
        const auto& from = source.array()->items;
        // Surplus entries are cut off and added ones start empty, to be filled below. With three
        // entries in the target and two in the source, the first two are restored and the third is
        // dropped.
        items.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            if ((items[i].isArray() && from[i].isArray()) || (items[i].isObject() && from[i].isObject()))
                restoreInto(items[i], from[i], depth + 1);
            else
                items[i] = copyTree(from[i]);
        }
        return;
    }
    if (target.isObject() && source.isObject()) {
        // The keys are collected first, since removing them during the walk would change the table
        // being iterated.
        std::vector<std::string> gone;
        for (const auto& [key, member] : target.object()->members())
            if (!source.has(key)) gone.push_back(key.str());
        for (const std::string& key : gone) target.remove(key);
        for (const auto& [key, member] : source.object()->members()) {
            // This is a handle to the same container, so the recursive call changes what the
            // target holds without setting the key again.
            Value current = target[key];
            if ((current.isArray() && member.isArray()) || (current.isObject() && member.isObject()))
                restoreInto(current, member, depth + 1);
            else
                target.set(key, copyTree(member));
        }
    }
}

Value readPart(const Value& record, OptimisticRecordChange::Part part) {
    switch (part) {
        case OptimisticRecordChange::TEAM: return record["team"];
        case OptimisticRecordChange::DN: return record["attrs"]["dn"];
        case OptimisticRecordChange::EQUIPS: return record["as_equips"];
    }
    return Value();
}

void writePart(Value record, OptimisticRecordChange::Part part, const Value& accepted) {
    Value current = readPart(record, part);
    if ((current.isArray() && accepted.isArray()) || (current.isObject() && accepted.isObject())) {
        restoreInto(current, accepted);
        return;
    }
    switch (part) {
        case OptimisticRecordChange::TEAM: record.set("team", copyTree(accepted)); break;
        case OptimisticRecordChange::DN: {
            Value attrs = record["attrs"];
            if (!attrs.isObject()) {
                attrs = Value::newObject();
                record.set("attrs", attrs);
            }
            attrs.set("dn", copyTree(accepted));
            break;
        }
        case OptimisticRecordChange::EQUIPS: record.set("as_equips", copyTree(accepted)); break;
    }
}

// The record of now; a record other than the one the states belong to starts afresh.
const Value& currentRecord() {
    State& s = state();
    const Value& record = GlobalData::s_userData();
    if (!record.isObject()) return record;
    if (s.owner != record.object()) {
        // The listener belongs to the dispatcher and not to the record, so it is carried over;
        // otherwise listen() would add it a second time.
        s = State{record.object(), {}, {}, s.listening};
    }
    return record;
}

void prune() {
    auto& list = state().inflight;
    // A request the dispatcher no longer has pending is forgotten, so one that ended without a
    // reply or a refusal does not keep its parts busy in begin().
    std::erase_if(list, [](const Inflight& f) { return SendAndSelect::findPending(f.actionId) == nullptr; });
}

void accept(const std::string& actionId) {
    auto& list = state().inflight;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // An empty id: the request being sent, answered before the dispatcher returned.
        if (it->actionId != actionId && !it->actionId.empty()) continue;
        for (auto part : kParts)
            if (it->parts & part) state().accepted[slot(part)] = it->sent[slot(part)];
        list.erase(it);
        return;
    }
}

// Hears every error broadcast of the dispatcher; one without an action id, or with an id not filed
// here, changes nothing.
void onRefusal(engine::events::Event*, const Value& reply) {
    const Value& id = reply[SendAndSelect::PARAMS][SendAndSelect::ACTIONID];
    if (id.isNullish()) return;
    const std::string actionId = id.toString();
    State& s = state();
    for (auto it = s.inflight.begin(); it != s.inflight.end(); ++it) {
        if (it->actionId != actionId) continue;
        const unsigned parts = it->parts;
        // Taken out before the entry is erased, because the callback runs last and may itself
        // send, which changes the list.
        const auto refused = std::move(it->onRefused);
        s.inflight.erase(it);
        const Value& record = GlobalData::s_userData();
        if (!record.isObject() || s.owner != record.object()) return;   // another record by now
        for (auto part : kParts) {
            if (!(parts & part) || s.accepted[slot(part)].isUndefined()) continue;
            writePart(record, part, s.accepted[slot(part)]);
        }
        GlobalFunction::formateTeamToObj();
        if (refused) refused();
        return;
    }
}

void listen() {
    auto dispatcher = SendAndSelect::s_SendServiceRPCDispatcher;
    // Adds the listener once per dispatcher: the weak pointer recognises the one already listened
    // to without keeping it alive, and a replaced dispatcher gets its own registration.
    if (!dispatcher || state().listening.lock() == dispatcher) return;
    dispatcher->addEventListener(com::pelvan::events::NetEvent::ERROR_BROADCAST, engine::events::Listener(&onRefusal));
    state().listening = dispatcher;
}

}  // namespace

void OptimisticRecordChange::begin(unsigned parts) {
    const Value& record = currentRecord();
    if (!record.isObject()) return;
    prune();
    // Parts still in flight keep their accepted copy, because the record already holds a state the
    // server has not confirmed. With TEAM in flight, begin(TEAM | EQUIPS) has busy = 1, so only
    // EQUIPS is copied anew.
    unsigned busy = 0;
    for (const Inflight& f : state().inflight) busy |= f.parts;
    for (auto part : kParts) {
        if ((parts & part) && !(busy & part)) state().accepted[slot(part)] = copyTree(readPart(record, part));
    }
}

void OptimisticRecordChange::send(unsigned parts, Sender sender, Value params, ReplyFunction reFun,
                                  RefusalFunction onRefused) {
    listen();
    const Value& record = currentRecord();
    if (!params.isObject()) params = Value::newObject();
    Inflight sent;
    // Without a record the request still goes out, but it carries no parts, so its answer moves no
    // accepted state.
    sent.parts = record.isObject() ? parts : 0;
    sent.onRefused = std::move(onRefused);
    // Copied now because the record may change again before the reply, and only the state this
    // request carried may become the accepted one.
    for (auto part : kParts)
        if (sent.parts & part) sent.sent[slot(part)] = copyTree(readPart(record, part));
    // The accepted state moves before the caller's function runs, so a begin() or acceptedState()
    // made from that function sees the new one.
    auto wrapped = [reFun](const Value& reply) {
        const Value& id = reply[SendAndSelect::PARAMS][SendAndSelect::ACTIONID];
        if (!id.isNullish()) accept(id.toString());
        if (reFun) reFun(reply);
    };
    // Filed before the call: a reply the dispatcher gives at once (canned data) finds it.
    state().inflight.push_back(std::move(sent));
    // An index is kept and not a reference, since the sender may answer at once and erase entries,
    // or a reply function may send again and make the vector reallocate.
    const std::size_t at = state().inflight.size() - 1;
    sender(wrapped, params);
    // `params` shares its object with the value handed to the sender, so the action id the
    // dispatcher added is visible here.
    const Value& id = params[SendAndSelect::ACTIONID];
    auto& list = state().inflight;
    // Both checks are needed: an immediate reply may have erased the entry, leaving the list
    // shorter or another entry at this index.
    if (at < list.size() && list[at].actionId.empty()) {
        if (id.isNullish() || SendAndSelect::findPending(id.toString()) == nullptr)
            list.erase(list.begin() + std::ptrdiff_t(at));   // dropped, or answered already
        else
            list[at].actionId = id.toString();
    }
}

Value OptimisticRecordChange::acceptedState(Part part) { return state().accepted[slot(part)]; }

void OptimisticRecordChange::resetForTests() { state() = State{}; }

}  // namespace com::pelvan::game::global
