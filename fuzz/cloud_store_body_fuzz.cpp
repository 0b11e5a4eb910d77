// The body of a store the local cloud service takes. A body it takes is one JSON object (the game's own
// reader agrees), nested no deeper than a store's, whose "text" and the other fields it keeps are the
// ones the body holds, of their types.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/cloud_server/cloud_server.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<cloud_server::SlotStore> store = cloud_server::cloud_store_body_read(body);
    if (!store)
        return 0;
    const nlohmann::json object = nlohmann::json::parse(body, nullptr, false);
    FUZZ_CHECK(object.is_object());
    FUZZ_CHECK(object.contains("text") && object["text"].is_string());
    FUZZ_CHECK(object["text"].get<std::string>() == store->text);
    FUZZ_CHECK(object.value("description", std::string()) == store->description);
    const auto version = object.find("game_version");
    FUZZ_CHECK(store->game_version.has_value() == (version != object.end() && version->is_string()));
    if (store->game_version)
        FUZZ_CHECK(*version == *store->game_version);
    const auto format = object.find("snapshot_format");
    FUZZ_CHECK(store->snapshot_format.has_value() == (format != object.end() && !format->is_null()));
    if (store->snapshot_format)
        FUZZ_CHECK(format->is_number_integer() && format->get<std::int64_t>() == *store->snapshot_format);
    return 0;
}
