// The local cloud service's API on the HTTP core, JSON in and out:
//   GET  /v1/status          -> {"ok": true}
//   POST /v1/sign-in         -> {"token": "..."}: a new account
//   GET  /v1/slots/{slot}    -> {"version": n, "text": "..."}; 404 before the first store
//   POST /v1/slots/{slot}    <- {"text", "description", "game_version", "snapshot_format"} -> {"version": n}
// The slot calls carry "Authorization: Bearer <token>" (else 401). A slot name is 1 to 64 of
// [A-Za-z0-9_.] (else 400); a store's body is at most max_store_bytes (else 413) and must be that object,
// "text" a text, the others optional of their types (else 400). Each request is told to the log as its
// method, path and status; no token is ever told.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "services/cloud_server/cloud_store.h"
#include "services/http_server/http_server.h"

namespace tolvane::cloud_server {

inline constexpr std::size_t max_store_bytes = std::size_t{16} << 20;

// Whether `slot` is a slot's name.
bool cloud_slot_name_is_valid(const std::string& slot);

// The fields of a store's body, or nothing when it is not that object.
std::optional<SlotStore> cloud_store_body_read(const std::string& body);

// The API over `store`, which must outlive the handler.
http_server::Handler cloud_server_handler(CloudStore& store, std::function<void(const std::string&)> log);

}  // namespace tolvane::cloud_server
