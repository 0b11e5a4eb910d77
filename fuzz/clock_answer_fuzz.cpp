// The time server's answer as the clock reads it. An answer the strict parse accepts must mean the
// date and time it spells, and the lenient reader of saved time texts must read it the same way.
#include <cstdio>
#include <string>

#include "core/clock/time_controller.h"
#include "core/dates.h"
#include "fuzz/fuzz_support.h"

using namespace tolvane;

namespace {

// "YYYY-MM-DD hh:mm:ss" as date_string_dd_mm_yy_hh_mm writes it: "DD.MM.YYYY (hh:mm)".
std::string day_and_minute_text(const std::string& answer) {
    return answer.substr(8, 2) + "." + answer.substr(5, 2) + "." + answer.substr(0, 4) + " (" +
           answer.substr(11, 2) + ":" + answer.substr(14, 2) + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double server_time = time_parse_server_text(text);
    if (server_time != -4) {
        const std::string answer = text.substr(0, 19);
        FUZZ_CHECK(date_string_dd_mm_yy_hh_mm(server_time) == day_and_minute_text(answer));
        FUZZ_CHECK(date_string_hh_mm_ss(server_time).substr(6) == answer.substr(17, 2));
        FUZZ_CHECK(date_convert_internet_time(Value(answer)) == server_time);
    }

    const double lenient = date_convert_internet_time(Value(text));
    if (lenient != -4)
        date_string_dd_mm_yy_hh_mm(lenient);
    // Saved time texts come back from JSON, where they may have any type.
    const Value saved = Value::parse(text, nullptr, false);
    if (!saved.is_discarded()) {
        const double read = date_convert_internet_time(saved);
        if (read != -4)
            date_string_dd_mm_yy_hh_mm(read);
    }
    return 0;
}
