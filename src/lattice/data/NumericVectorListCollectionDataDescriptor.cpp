/*
 * Implements one descriptor body for three numeric vectors, with Element<T> supplying what
 * differs: the message prefix, the type test, the conversion and the boxing. Each operation first
 * passes the data through checkForCorrectDataType, which hands back the shared vector itself, so
 * writes reach every holder. Inserting and removing resolve their index with spliceIndex and
 * accept negative ones, whereas reading and replacing raise the RangeError for them.
 */
#include "lattice/data/NumericVectorListCollectionDataDescriptor.h"

#include <cmath>

#include "lattice/data/spliceIndex.h"

namespace lattice::data {

namespace {

// Left undefined on purpose of the specializations below: a T without one fails to compile.
template <class T> struct Element;
template <> struct Element<double> {
    static constexpr const char* prefix = "Expected Vector.<Number>. Received ";
    static bool isOfType(const platform::Value& v) { return v.isNumber(); }
    static double convert(const platform::Value& v) { return v.toNumber(); }
    static platform::Value box(double d) { return platform::Value(d); }
};
template <> struct Element<std::int32_t> {
    static constexpr const char* prefix = "Expected Vector.<int>. Received ";
    static bool isOfType(const platform::Value& v) {
        if (v.isInt()) return true;
        const double d = v.asDouble();
        // 7.0 passes, 7.5 and 2147483648.0 do not. NaN fails because it never equals itself, and
        // the infinities fail the range test.
        return v.isDouble() && std::trunc(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
    }
    static std::int32_t convert(const platform::Value& v) { return v.toInt32(); }
    static platform::Value box(std::int32_t i) { return platform::Value(i); }
};
template <> struct Element<std::uint32_t> {
    static constexpr const char* prefix = "Expected Vector.<uint>. Received ";
    static bool isOfType(const platform::Value& v) {
        // A negative int is not a uint, so setItemAt stores 0 for -1, while addItemAt converts it
        // by ToUint32 to 4294967295.
        if (v.isInt()) return v.asInt() >= 0;
        const double d = v.asDouble();
        return v.isDouble() && std::trunc(d) == d && d >= 0 && d <= 4294967295.0;
    }
    static std::uint32_t convert(const platform::Value& v) { return v.toUint32(); }
    static platform::Value box(std::uint32_t u) { return platform::Value(u); }
};

}  // namespace

template <class T>
std::vector<T>& NumericVectorListCollectionDataDescriptor<T>::checkForCorrectDataType(const ListCollectionData& data) {
    const auto* held = std::get_if<std::shared_ptr<std::vector<T>>>(&data);
    // A null pointer of the right kind is refused like a wrong kind, and its class text then reads
    // "[class Object]".
    if (!held || !*held) throwWrongKind(Element<T>::prefix, classText(data));
    return **held;
}

template <class T>
int NumericVectorListCollectionDataDescriptor<T>::getLength(const ListCollectionData& data) {
    return static_cast<int>(checkForCorrectDataType(data).size());
}

template <class T>
platform::Value NumericVectorListCollectionDataDescriptor<T>::getItemAt(const ListCollectionData& data, int index) {
    const auto& items = checkForCorrectDataType(data);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) throwVectorRangeError(index, static_cast<int>(items.size()));
    return Element<T>::box(items[static_cast<std::size_t>(index)]);
}

template <class T>
void NumericVectorListCollectionDataDescriptor<T>::setItemAt(const ListCollectionData& data, const platform::Value& item,
                                                              int index) {
    auto& items = checkForCorrectDataType(data);
    // An index equal to the size is let through here, unlike in getItemAt, because it means
    // append.
    if (index < 0 || static_cast<std::size_t>(index) > items.size()) throwVectorRangeError(index, static_cast<int>(items.size()));
    // The type test comes first, so the cast only sees values that T can represent. Writing 2.5
    // into an int vector stores 0, whereas addItemAt would store 2.
    const T value = Element<T>::isOfType(item) ? static_cast<T>(item.asDouble()) : T(0);
    if (static_cast<std::size_t>(index) == items.size()) {
        items.push_back(value);
    } else {
        items[static_cast<std::size_t>(index)] = value;
    }
}

template <class T>
void NumericVectorListCollectionDataDescriptor<T>::addItemAt(const ListCollectionData& data, const platform::Value& item,
                                                              int index) {
    auto& items = checkForCorrectDataType(data);
    // The result lies between 0 and the size, so the iterator below is valid. With four elements,
    // index -1 gives 3 and the item lands before the last one.
    const int at = spliceIndex(index, static_cast<int>(items.size()));
    items.insert(items.begin() + at, Element<T>::convert(item));
}

template <class T>
platform::Value NumericVectorListCollectionDataDescriptor<T>::removeItemAt(const ListCollectionData& data, int index) {
    auto& items = checkForCorrectDataType(data);
    const int at = spliceIndex(index, static_cast<int>(items.size()));
    // After spliceIndex this holds only for an index at or past the end, or for an empty vector,
    // where a negative index also resolves to 0.
    if (at >= static_cast<int>(items.size())) throwVectorRangeError(0, 0);   // element 0 of nothing removed
    const T removed = items[static_cast<std::size_t>(at)];
    items.erase(items.begin() + at);
    return Element<T>::box(removed);
}

template <class T>
void NumericVectorListCollectionDataDescriptor<T>::removeAll(const ListCollectionData& data) {
    checkForCorrectDataType(data).clear();
}

template <class T>
int NumericVectorListCollectionDataDescriptor<T>::getItemIndex(const ListCollectionData& data, const platform::Value& item) {
    const auto& items = checkForCorrectDataType(data);
    // An item of another type searches for 0, matching what setItemAt would have stored for it:
    // looking up "x" in {5, 0} gives 1.
    const double wanted = Element<T>::isOfType(item) ? item.asDouble() : 0.0;
    // Doubles hold every int and uint exactly, so the comparison loses nothing. In a Number vector
    // a NaN is never found.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (static_cast<double>(items[i]) == wanted) return static_cast<int>(i);
    return -1;
}

// The member bodies are visible only in this source, and the header declares these instantiations
// extern. Another element type needs an Element specialization and a line in both places.
template class NumericVectorListCollectionDataDescriptor<double>;
template class NumericVectorListCollectionDataDescriptor<std::int32_t>;
template class NumericVectorListCollectionDataDescriptor<std::uint32_t>;

}  // namespace lattice::data
