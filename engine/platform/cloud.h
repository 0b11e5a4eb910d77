// The simulated phone's way to the cloud service: where the service is, and how every request to it
// goes out. The service is the local cloud server (tolvane-cloud-server, started by scripts/play); the
// game finds it by TOLVANE_CLOUD_URL, else by "cloud_server_url" in the data folder's config.json.
// Without either, or with the variable set to cloud_server_none (as headless runs set it unless asked
// for a cloud), there is no cloud: a platform asks cloud_server_url() whether it is available.
#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/http.h"

namespace tolvane::engine {

inline constexpr const char* cloud_server_url_variable = "TOLVANE_CLOUD_URL";
inline constexpr const char* cloud_server_config_key = "cloud_server_url";
inline constexpr const char* cloud_server_none = "none";
// Every request gives up connecting after 2 s and as a whole after 10 s, so that a server that has
// gone away, or takes a connection and never answers, holds one request at most for that long.
inline constexpr long cloud_connect_timeout_ms = 2000;
inline constexpr long cloud_request_timeout_ms = 10000;
// The server takes a store of at most 16 MB, and its answer wraps the text in a small envelope.
inline constexpr std::size_t cloud_max_answer_bytes = std::size_t{20} << 20;

// The service's base address without a trailing "/", or "" when none is configured (a config.json
// whose key is not a text counts as none, logged).
std::string cloud_server_url();

// The options of one request: the limits above, an answer that is not UTF-8 failing rather than mended,
// and with a `token` its "Authorization: Bearer" header. The header never reaches a log or an answer.
HttpRequestOptions cloud_request_options(const std::string& token = {});

}  // namespace tolvane::engine
