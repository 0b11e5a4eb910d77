// The cloud's record as the controller takes it. Whatever the service answered, a record taken has its
// two snapshots as texts, its date-times absent or finite numbers, and every other key as it came; the
// record's text the controller writes is the JSON library's own.
#include <cmath>
#include <string>

#include "core/values.h"
#include "fuzz/fuzz_support.h"
#include "services/cloud_snapshot.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Value> record = cloud_record_decode(text);
    if (!record)
        return 0;
    FUZZ_CHECK(record->is_object());
    for (const char* snapshot : {"last", "backup"})
        FUZZ_CHECK(record->contains(snapshot) && (*record)[snapshot].is_string());
    for (const char* stamp : {"last_datetime", "backup_datetime"}) {
        const auto when = record->find(stamp);
        FUZZ_CHECK(when == record->end() || (when->is_number() && std::isfinite(when->get<double>())));
    }
    const Value cloud = Value::parse(text, nullptr, false);
    FUZZ_CHECK(cloud.is_object());
    for (const auto& [key, value] : cloud.items()) {
        if (key != "last" && key != "backup" && key != "last_datetime" && key != "backup_datetime")
            FUZZ_CHECK(record->contains(key) && (*record)[key] == value);
    }
    // What the controller stores is what the JSON library would write, and reads back as a record.
    const std::string stored = cloud_record_text(*record);
    FUZZ_CHECK(stored == record->dump(-1, ' ', false, Value::error_handler_t::replace));
    FUZZ_CHECK(cloud_record_decode(stored).has_value());
    return 0;
}
