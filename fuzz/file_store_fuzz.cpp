// The file store on a main save of any bytes: the reads a launch makes, then writes on top of it.
// Whatever the bytes, a write leaves a file that reads back as an object holding what was written, and
// a damaged file is kept aside byte for byte before it is replaced.
#include <fstream>
#include <iterator>
#include <string>

#include "core/file_store.h"
#include "core/save_files.h"
#include "fuzz/fuzz_support.h"

using namespace tolvane;
using tolvane::fuzz::fuzz_save_dir;

namespace {

std::string save_bytes(std::string_view name) {
    std::ifstream in(fuzz_save_dir() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool save_exists(std::string_view name) {
    return std::filesystem::exists(fuzz_save_dir() / name);
}

void save_reads(std::string_view file) {
    file_get_value(file, "plot", Value::array(), true, true);
    file_get_value(file, "levels", Value::object(), false, true);
    file_get_value(file, "plotkeys", undefined, false, true);
    file_get_value(file, "tutorial", 0);
    file_get_nested_value(file, Value::array({"levels", "1", "stars"}), -4);
    file_get_nested_value(file, Value::array({"plot", 0, "track"}), -4, true);
    json_load_from_file(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::fuzz_environment_prepare();
    tolvane::fuzz::fuzz_folder_empty(fuzz_save_dir());
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view file = save_file_main;
    const std::string aside = std::string(file) + ".corrupt.1";
    tolvane::fuzz::fuzz_file_write(fuzz_save_dir(), file, bytes);

    json_minifying(bytes);
    const bool was_object = json_decode_to_database(file).is_object();
    save_reads(file);

    FUZZ_CHECK(file_set_value(file, "fuzz_written", 7) == 7);
    FUZZ_CHECK(was_object ? !save_exists(aside) : !save_exists(aside) || save_bytes(aside) == bytes);
    file_set_nested_value(file, Value::array({"levels", "1", "stars"}), 3);
    game_save_track_by_tab_name("Bot", 2);
    file_update(file, [](Value& root) {
        root["fuzz_updated"] = Value::array({1.5, "text", nullptr});
        return true;
    });

    const Value written = json_decode_to_database(file);
    FUZZ_CHECK(written.is_object());
    FUZZ_CHECK(file_get_value(file, "fuzz_written", undefined) == 7);
    FUZZ_CHECK(file_get_value(file, "fuzz_updated", undefined, true).size() == 3);
    save_reads(file);
    return 0;
}
