#pragma once
// The base of every definition record (hero, equipment, skill and stage templates): the common text
// columns of a configuration entry and the entry itself.
//
// A record is a platform::Object so that a table (BaseManager) keeps it in a keyed record beside
// raw entries. Records are not changed after construction.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::command {

class BaseData : public platform::Object {
public:
    static constexpr const char* DATA_KIND = "kind";
    static constexpr const char* DATA_TYPE = "type";
    static constexpr const char* DATA_ID = "id";
    static constexpr const char* DATA_NAME = "name";
    static constexpr const char* DATA_INFO = "info";
    static constexpr const char* DATA_ORIGIN = "origin";

    // Reads the entry's "kind", "type", "id", "name", "info" and "origin" as text (missing or null:
    // the empty text) and keeps the entry itself, by reference.
    explicit BaseData(const platform::Value& entry);
    ~BaseData() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command::BaseData"; }

    std::string kind;
    std::string type;   // the entry's "type" column, not the type digit of the id
    std::string id;
    std::string name;
    std::string info;
    std::string origin;
    platform::Value dataObj;
};

}  // namespace com::pelvan::game::command
