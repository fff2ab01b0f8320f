#pragma once
// Marks the objects that only test builds make (no operations).

namespace com::pelvan::game::test {

class ITest {
public:
    virtual ~ITest() = default;

protected:
    ITest() = default;
};

}  // namespace com::pelvan::game::test
