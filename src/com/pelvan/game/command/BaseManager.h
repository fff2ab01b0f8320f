#pragma once
// The base of every definition table: a keyed record (`m_manager`) from template id to definition
// record (a BaseData held as a platform Ref) or, for tables that keep them so, to the raw entry.
// Iteration follows the order in which ids were first stored; storing an id again replaces its
// value in place.
//
// Each table class has one shared instance, reached through its static getOnlyExample and dropped
// by its static clear; onlyExampleOf builds it: the new instance is recorded before its init runs,
// so a getOnlyExample made while the table fills answers the instance under construction. When init
// fails the slot is emptied again and the error goes on.

#include <memory>
#include <string>

#include "com/pelvan/game/command/BaseData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command {

class BaseManager {
public:
    virtual ~BaseManager();

    // Replaces the table by a new empty keyed record.
    void reset();
    // A key of the table picked by the platform's general random source (never the battle's seeded
    // stream): with n keys, the key at index trunc(n x r). The empty text for an empty table.
    std::string getRandomId() const;
    // Number of ids in the table.
    std::size_t size() const noexcept { return m_manager.length(); }

protected:
    BaseManager();

    // The record stored under the id when it is a definition record, otherwise null.
    std::shared_ptr<BaseData> getDataById(const std::string& id) const;
    // Stores the value (a Ref to a BaseData, or a raw entry) under the id.
    void setData(const std::string& id, platform::Value value);
    // The value stored under the id (undefined when none).
    const platform::Value& getValue(const std::string& id) const { return m_manager[id]; }

    // Stores a T made of each entry of the table under its key, writing the key into the entry's
    // "id" first (into the configuration's own entry), in the table's order. An entry that is no
    // keyed record, or that `usable` refuses, is skipped and logged under the table's name. A table
    // that is no keyed record adds nothing.
    template <class T, class Usable>
    void loadRecords(const platform::Value& table, const char* tableName, Usable usable) {
        if (!table.isObject()) return;
        for (const auto& [name, entry] : table.object()->members()) {
            const std::string key = name.str();
            if (!entry.isObject() || !usable(entry)) {
                skipped(tableName, key);
                continue;
            }
            platform::Value e = entry;
            e.set(BaseData::DATA_ID, platform::Value(key));
            setData(key, platform::Value(std::make_shared<T>(e)));
        }
    }
    template <class T>
    void loadRecords(const platform::Value& table, const char* tableName) {
        loadRecords<T>(table, tableName, [](const platform::Value&) { return true; });
    }
    static void skipped(const char* tableName, const std::string& key);

    template <class T>
    static std::shared_ptr<T> onlyExampleOf(std::shared_ptr<T>& slot) {
        if (!slot) {
            std::shared_ptr<T> made(new T());
            slot = made;
            try {
                made->init();
            } catch (...) {
                slot.reset();
                throw;
            }
        }
        return slot;
    }

    platform::Value m_manager;
};

}  // namespace com::pelvan::game::command
