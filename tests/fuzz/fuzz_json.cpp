// The JSON layer: any bytes parse or are refused without throwing; a parsed document prints and reads back
// to the same text; the typed readers answer on any value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/json.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) {
        Fuzz::Require(!error.empty(), "a refused text has a reason");
        return 0;
    }
    const std::string printed = engine::Dump(*json);
    auto again = engine::ParseJson(printed, &error);
    Fuzz::Require(again.has_value(), "printed JSON reads back", printed.substr(0, 200) + " / " + error);
    Fuzz::Require(engine::Dump(*again) == printed, "printed JSON reads back to the same text", printed.substr(0, 200));

    // Every reader on every member of an object (or the elements of a list): no throw, no crash.
    auto probe = [](const engine::Json& value) {
        float f = 0;
        int i = 0;
        std::int64_t l = 0;
        bool b = false;
        std::string s;
        engine::Vec2Int v{};
        engine::ReadValue(value, f);
        engine::ReadValue(value, i);
        engine::ReadValue(value, l);
        engine::ReadValue(value, b);
        engine::ReadValue(value, s);
        engine::ReadValue(value, v);
    };
    if (json->is_object() || json->is_array()) {
        for (const auto& member : *json) probe(member);
        if (json->is_object())
            for (const auto& item : json->items()) {
                std::vector<int> ints;
                std::vector<float> floats;
                engine::ReadArray(*json, item.key().c_str(), 64, ints);
                engine::ReadArray(*json, item.key().c_str(), 64, floats);
            }
    } else {
        probe(*json);
    }
    return 0;
}
