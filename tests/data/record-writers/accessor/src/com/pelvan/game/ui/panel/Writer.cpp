/*
 * Writes sign_in into the record's attrs, reached through a local accessor.
 */
namespace {
const Value& user() { return GlobalData::s_userData(); }
}  // namespace

void f() {
    Value attrs = user()["attrs"];
    attrs.set("sign_in", Value::newObject());
}
