// An interface table data file of any bytes, read and put in force, then its keys expanded the way the
// interface shows them: alone, with placeholder values, and through the plural and number words.
#include <string>

#include "fuzz/fuzz_support.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"

using namespace tolvane;

namespace {

constexpr const char* table_file = "localisation/interface_fuzz.json";
// Expanding every key of a large table would make each input slow; the first ones show the same faults.
constexpr std::size_t expanded_keys = 32;

InterfaceTable& table_in_force() {
    static InterfaceTable table;
    return table;
}

InterfaceTable table_in_force_copy() {
    return table_in_force();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::fuzz_environment_prepare();
    tolvane::fuzz::fuzz_file_write(tolvane::fuzz::fuzz_data_dir(), table_file,
                                   {reinterpret_cast<const char*>(data), size});
    table_in_force() = language_interface_table_read(table_file);
    language_interface_init(table_in_force_copy);

    std::size_t expanded = 0;
    for (const auto& [key, text] : table_in_force()) {
        if (expanded++ == expanded_keys)
            break;
        language_interface_get_string(key);
        language_interface_get_string(text);
        language_interface_get_string(key, {1, "text"});
    }
    for (int type = -1; type <= 3; ++type) {
        for (const double count : {0.0, 1.0, 3.0, 21.0, -2.5})
            language_interface_get_plural_word(type, count, type & 3, type == 0);
    }
    language_interface_get_number_word(3, language_style_upper);

    table_in_force().clear();
    language_interface_init(table_in_force_copy);
    return 0;
}
