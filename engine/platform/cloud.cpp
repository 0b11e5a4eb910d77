/*
 * Finds the cloud server's base address, in the environment or else in config.json, and builds the
 * options its requests share.
 */
#include "engine/platform/cloud.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"

namespace tolvane::engine {

std::string cloud_server_url() {
    std::string text;
    // An empty variable counts as unset and falls through to config.json; with any other value the
    // file is not read.
    if (const char* env = std::getenv(cloud_server_url_variable); env && *env) {
        if (std::string(env) == cloud_server_none)
            return {};
        text = env;
    } else if (const auto config = files_read_text(FileArea::data, "config.json")) {
        // Parsing without exceptions gives a discarded value for malformed JSON, which is not an
        // object and so ends as no cloud.
        const nlohmann::json parsed = nlohmann::json::parse(*config, nullptr, false);
        const auto url = parsed.is_object() ? parsed.find(cloud_server_config_key) : parsed.end();
        if (url != parsed.end() && url->is_string())
            text = url->get<std::string>();
        else if (url != parsed.end())
            std::fprintf(stderr, "cloud: \"%s\" in config.json is not a text; no cloud\n",
                         cloud_server_config_key);
    }
    // A text of slashes alone ends up empty, the same as no cloud.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

HttpRequestOptions cloud_request_options(const std::string& token) {
    HttpRequestOptions options;
    options.connect_timeout_ms = cloud_connect_timeout_ms;
    options.timeout_ms = cloud_request_timeout_ms;
    options.max_body_bytes = cloud_max_answer_bytes;
    options.strict_text = true;
    // An empty token sends no header at all.
    if (!token.empty())
        options.headers.emplace_back("Authorization", "Bearer " + token);
    return options;
}

}  // namespace tolvane::engine
