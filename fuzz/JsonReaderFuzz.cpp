// The engine's JSON reader on its own, with a record that has every kind of field it reads.
// A text that is refused leaves the record exactly as it was; a text that is read gives a
// record whose written form reads back to the same record; nothing throws (the browser
// build aborts on a throw) and no value out of a field's range is stored (UBSan sees the
// conversions).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/json/JsonUtility.h"

namespace {

struct Inner {
    int level = 3;
    float speed = 1.5f;
    std::string name = "inner";
    std::vector<float> weights = std::vector<float>(3, 0.25f);
    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("speed", speed);
        v("name", name);
        v("weights", weights);
    }
};

struct Everything {
    bool flag = true;
    int number = -7;
    unsigned count = 9;
    std::int64_t big = -1;
    std::uint64_t huge = 1;
    std::uint8_t small = 200;
    short shortNumber = -300;
    float ratio = 0.1f;
    double precise = 2.5;
    std::string text = "text";
    std::vector<int> numbers = {1, 2, 3};
    std::vector<bool> switches = {true};
    std::vector<std::string> names = {"a"};
    std::vector<std::vector<double>> grid;
    Inner inner;
    std::vector<Inner> inners = std::vector<Inner>(2);

    template <class V>
    void VisitFields(V& v) {
        v("flag", flag);
        v("number", number);
        v("count", count);
        v("big", big);
        v("huge", huge);
        v("small", small);
        v("short", shortNumber);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("numbers", numbers);
        v("switches", switches);
        v("names", names);
        v("grid", grid);
        v("inner", inner);
        v("inners", inners);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Everything record;
    const std::string untouched = engine::JsonUtility::ToJson(record);
    if (!engine::JsonUtility::FromJson(text, record, "fuzz")) {
        FUZZ_CHECK(engine::JsonUtility::ToJson(record) == untouched);
        return 0;
    }
    const std::string written = engine::JsonUtility::ToJson(record);
    Everything again;
    FUZZ_CHECK(engine::JsonUtility::FromJson(written, again, "fuzz written"));
    FUZZ_CHECK(engine::JsonUtility::ToJson(again) == written);
    // The indented form is the same document.
    Everything pretty;
    FUZZ_CHECK(engine::JsonUtility::FromJson(engine::JsonUtility::ToJson(record, true), pretty,
                                             "fuzz pretty"));
    FUZZ_CHECK(engine::JsonUtility::ToJson(pretty) == written);
    return 0;
}
