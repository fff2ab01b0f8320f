#pragma once
// The row a list shows for a row class no feature has registered yet: a dark bar as wide as the
// stage and 100 high with the record's id and the class name on it.

#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class ItemPlaceholder : public ItemBase {
public:
    static constexpr double HEIGHT = 100;

    explicit ItemPlaceholder(std::string className);
    ~ItemPlaceholder() override;

    const std::string& className() const noexcept { return mClassName; }
    // The text shown for the record: "<id> (<class name>)"; a record without an id shows "?".
    std::string caption(const Value& item) const;

    void init(const Value& _data) override;

private:
    std::string mClassName;
};

}  // namespace com::pelvan::game::ui::element
