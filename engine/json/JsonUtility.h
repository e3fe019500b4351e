// The JSON reader for plain records (configuration documents such as the stage lists).
//
// A record lists its fields once, with a member template that hands each field and its JSON
// key to a visitor:
//
//     struct GameStage {
//         int level = 0;
//         std::vector<float> step_P = std::vector<float>(10);
//         template <class V> void VisitFields(V& v) { v("level", level); v("step_P", step_P); }
//     };
//
// FromJson parses the text with nlohmann::json and then walks the record's fields. Only keys
// that are present with a value of a fitting type are assigned; everything else keeps the value
// the record already had (its construction defaults, normally), and unknown keys are ignored:
//
//   field type            fitting JSON value
//   bool                  true / false
//   int (any integer)     an integer within the type's range, or a number with an integral
//                         value within that range (3.0 fits, 3.5 and 1e10 for int do not)
//   float / double        any finite number that the type can hold
//   std::string           a string
//   std::vector<T>        an array; the vector takes the array's length and each element is
//                         read as a T (an element that does not fit is left at T{})
//   a record              an object; its own fields are read the same way. A record inside an
//                         array starts from T{} (its construction defaults).
//
// Every value that is present but does not fit is one warning line naming the document and
// the field ("infoList[2].speed"); after a few of those the rest of the document's complaints
// are counted into one closing line, so a hostile document cannot flood the log.
//
// Malformed text (not JSON, empty, truncated, trailing garbage, a number beyond double such as
// 1e400) or a top level that is not an object is one error line naming the document; the
// record is not touched at all and FromJson returns false. Nothing here throws: the parser runs
// without exceptions, so this also holds in the browser build, where exceptions abort.
//
// ToJson writes a record back through the same VisitFields (handy for reports and debugging).
// Floats are written with the shortest text that reads back as the same float (0.1f as 0.1).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace json_detail {

using Json = nlohmann::json;
// Written documents keep the fields in declaration order, which reads better in reports.
using OrderedJson = nlohmann::ordered_json;

// A visitor that does nothing, used only to recognise types that have VisitFields.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, FieldProbe& probe) {
    record.VisitFields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kIsSupported =
    std::is_same_v<T, bool> || kIsInteger<T> || std::is_floating_point_v<T> ||
    std::is_same_v<T, std::string> || IsVector<T>::value || Record<T>;

// Parses a whole document; on failure logs one error line naming the document.
bool ParseDocument(std::string_view text, std::string_view documentName, Json& out);

// Collects the complaints about values that did not fit, for one document.
class Complaints {
public:
    explicit Complaints(std::string_view documentName) : documentName(documentName) {}
    Complaints(const Complaints&) = delete;
    Complaints& operator=(const Complaints&) = delete;
    // Writes the closing line when complaints were dropped.
    ~Complaints();

    // One warning: the value at `path` is not `expected`; `found` says what it was instead.
    void NotFitting(const std::string& path, std::string_view expected, std::string_view found);

private:
    static constexpr int kMaxLines = 20;
    std::string_view documentName;
    int count = 0;
};

// What a JSON value is, in the words of a log line ("a string", "a fractional number").
std::string Describe(const Json& value);

// The integral value of a JSON floating-point number (3.0 -> 3), when it has one that an
// integer type of `digits` value bits (and a sign or not) can hold. The bounds are powers of two,
// exact as doubles, so 64-bit types are compared without rounding.
bool IntegralFloat(double value, int digits, bool isSigned, double& out);

// The double nearest the shortest decimal text of `value` (so 0.1f is written as 0.1).
double FloatForText(float value);

// Dumps without exceptions; invalid UTF-8 in strings is replaced rather than thrown on.
std::string Dump(const Json& value, bool prettyPrint);
std::string Dump(const OrderedJson& value, bool prettyPrint);

inline std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

template <class T>
bool ReadInteger(const Json& value, T& field) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        field = static_cast<T>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
        } else {
            if (i < 0 || static_cast<std::uint64_t>(i) >
                             static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
        }
        field = static_cast<T>(i);
        return true;
    }
    if (value.is_number_float()) {
        double integral = 0;
        if (!IntegralFloat(value.get<double>(), std::numeric_limits<T>::digits, std::is_signed_v<T>,
                           integral)) {
            return false;
        }
        field = static_cast<T>(integral);
        return true;
    }
    return false;
}

template <class T>
bool ReadFloating(const Json& value, T& field) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Another nlohmann version may hand out inf for an overflowing literal: never store it.
    // A number just above the largest T that still rounds to it (the shortest text of the
    // largest float, 3.4028235e38, is one) is held: the bound is half a last step above.
    const double bound =
        static_cast<double>(std::numeric_limits<T>::max()) +
        std::ldexp(1.0, std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1);
    if (!std::isfinite(d) || !(std::fabs(d) < bound)) return false;
    field = static_cast<T>(d);
    return true;
}

class Reader;

// Reads one present value into `field`; on a mismatch keeps `field` and complains.
template <class T>
void ReadValue(const Json& value, T& field, const std::string& path, Complaints& complaints);

// The visitor handed to VisitFields when reading: looks each key up in one JSON object.
class Reader {
public:
    Reader(const Json& object, std::string prefix, Complaints& complaints)
        : object(object), prefix(std::move(prefix)), complaints(complaints) {}

    template <class F>
    void operator()(const char* key, F& field) {
        static_assert(kIsSupported<F>,
                      "JsonUtility reads bool, integers, float, double, std::string, "
                      "std::vector of those and records with VisitFields");
        const auto it = object.find(key);
        if (it == object.end()) return;
        ReadValue(*it, field, prefix.empty() ? std::string(key) : prefix + "." + key, complaints);
    }

private:
    const Json& object;
    std::string prefix;  // path of the object being read, empty at the top level
    Complaints& complaints;
};

template <class T>
void ReadValue(const Json& value, T& field, const std::string& path, Complaints& complaints) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) {
            field = value.get<bool>();
        } else {
            complaints.NotFitting(path, "true or false", Describe(value));
        }
    } else if constexpr (kIsInteger<T>) {
        if (!ReadInteger(value, field)) {
            complaints.NotFitting(path, "a whole number in range", Describe(value));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!ReadFloating(value, field)) {
            complaints.NotFitting(path, "a number in range", Describe(value));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) {
            field = value.get_ref<const std::string&>();
        } else {
            complaints.NotFitting(path, "a string", Describe(value));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            complaints.NotFitting(path, "an array", Describe(value));
            return;
        }
        using Element = typename T::value_type;
        T elements;
        elements.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Element element{};
            ReadValue(value[i], element, ElementPath(path, i), complaints);
            elements.push_back(std::move(element));
        }
        field = std::move(elements);
    } else {
        static_assert(Record<T>, "JsonUtility cannot read this field type");
        if (!value.is_object()) {
            complaints.NotFitting(path, "an object", Describe(value));
            return;
        }
        Reader reader(value, path, complaints);
        field.VisitFields(reader);
    }
}

template <class T>
OrderedJson WriteValue(const T& field);

// The visitor handed to VisitFields when writing: adds each field to one JSON object.
class Writer {
public:
    template <class F>
    void operator()(const char* key, const F& field) {
        static_assert(kIsSupported<F>,
                      "JsonUtility writes bool, integers, float, double, std::string, "
                      "std::vector of those and records with VisitFields");
        object[key] = WriteValue(field);
    }
    OrderedJson object = OrderedJson::object();
};

template <class T>
OrderedJson WriteValue(const T& field) {
    if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(FloatForText(field));
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : field) {
            array.push_back(WriteValue(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (Record<T>) {
        Writer writer;
        // VisitFields is written once, non-const, for reading and writing alike; the writer
        // only reads the fields it is handed.
        const_cast<T&>(field).VisitFields(writer);
        return std::move(writer.object);
    } else {
        return OrderedJson(field);
    }
}

}  // namespace json_detail

class JsonUtility {
public:
    // Reads `text` into `record` (see the top of this file). Returns false, logs one error line
    // naming `documentName` and leaves `record` untouched when the text is not a JSON object.
    template <class T>
    static bool FromJson(std::string_view text, T& record, std::string_view documentName = "") {
        static_assert(json_detail::Record<T>, "FromJson reads records that have VisitFields");
        json_detail::Json document;
        if (!json_detail::ParseDocument(text, documentName, document)) return false;
        json_detail::Complaints complaints(documentName);
        json_detail::Reader reader(document, "", complaints);
        record.VisitFields(reader);
        return true;
    }

    // Writes `record` as a JSON object, compact or indented by four spaces.
    template <class T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        static_assert(json_detail::Record<T>, "ToJson writes records that have VisitFields");
        return json_detail::Dump(json_detail::WriteValue(record), prettyPrint);
    }
};

}  // namespace engine
