// Replaces the whole record by passing another to its accessor.
void f(Value record) { GlobalData::s_userData(record); }
