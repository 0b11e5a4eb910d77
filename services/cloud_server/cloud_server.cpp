/*
 * Answers the cloud API by turning HTTP requests into calls on a CloudStore and their results into
 * JSON. A request's path picks its branch; a slot request must then pass the method, token and
 * slot name checks, in that order, before its slot is read or its body parsed. Refusals are
 * statuses with an "error" text, and a standard exception thrown on the way becomes a 500, so such
 * a request still gets an answer and a log line. The handler keeps one JSON parser and a reference
 * to the store from request to request.
 */
#include "services/cloud_server/cloud_server.h"

#include <simdjson.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace tolvane::cloud_server {
namespace {

using http_server::Request;
using http_server::Response;
using nlohmann::json;

// The closing slash belongs to the prefix: what follows it is the slot name. "/v1/slots/" alone
// therefore gives an empty name, which is refused as a bad one, while "/v1/slots" matches no path
// and gets 404.
constexpr std::string_view slots_path = "/v1/slots/";
// A store's body is one flat object; anything nested deeper is refused before it is parsed.
constexpr int max_body_depth = 8;
// Signing in never looks at the body; this only bounds what a client may send along.
constexpr std::size_t max_sign_in_bytes = 1024;
// Two hex digits for each of the 32 bytes token_create draws; the two must change together.
constexpr std::size_t token_length = 64;

// dump() throws on a string that is not valid UTF-8; the handler's catch turns that into a 500.
Response json_answer(int status, const json& body) {
    return {status, body.dump(), "application/json"};
}

Response error_answer(int status, const std::string& why) {
    return json_answer(status, {{"error", why}});
}

// Without a '?', find gives npos and substr keeps the whole target. "/v1/status?x=1" becomes
// "/v1/status".
std::string path_of(const std::string& target) {
    return target.substr(0, target.find('?'));
}

// Whether the nesting of arrays and objects in `text` stays within `depth`, strings skipped.
bool nesting_within(std::string_view text, int depth) {
    // The outermost bracket brings the level to 1, so with a depth of 8 the ninth open bracket
    // ends the scan. Whether brackets match in kind and number is left to the parser.
    int level = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. A backslash at the very end moves i past the size and the loop just stops.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth)
                return false;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return true;
}

// The token of "Bearer <token>", when it has a token's form.
std::optional<std::string> bearer_token(const Request& request) {
    const std::string* value = request.header("authorization");
    if (!value || !value->starts_with("Bearer "))
        return std::nullopt;
    std::string token = value->substr(7);
    // Checked before the store is asked, so a malformed token costs no query. Upper-case hex is
    // refused, as token_create writes lower case only.
    if (token.size() != token_length || !std::all_of(token.begin(), token.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return std::nullopt;
    return token;
}

// The fields of a store's body, or none when it is not that object. simdjson's parser checks the
// text's UTF-8 as it goes and reads a record's large text in a fraction of a general parser's time.
std::optional<SlotStore> store_fields(simdjson::dom::parser& parser, const std::string& body) {
    if (!nesting_within(body, max_body_depth))
        return std::nullopt;
    simdjson::dom::object object;
    // An error in parsing carries through get_object, so this one comparison catches both broken
    // JSON and a root that is not an object.
    if (parser.parse(body).get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    SlotStore store;
    bool has_text = false;
    // Unknown keys are passed over. simdjson keeps repeated keys, so each one comes by here in
    // turn and the last value wins.
    for (const simdjson::dom::key_value_pair field : object) {
        const simdjson::dom::element value = field.value;
        std::string_view text;
        if (field.key == "text") {
            if (value.get_string().get(text) != simdjson::SUCCESS)
                return std::nullopt;
            // The view points into the parser's own buffer, which the next parse reuses, so the
            // text is copied out here.
            store.text = text;
            has_text = true;
        } else if (field.key == "description") {
            if (value.get_string().get(text) != simdjson::SUCCESS)
                return std::nullopt;
            store.description = text;
        } else if (field.key == "game_version") {
            // null counts as a missing field; the reset also drops a value set by an earlier field
            // of the same name.
            if (value.is_null()) {
                store.game_version.reset();
            } else if (value.get_string().get(text) == simdjson::SUCCESS) {
                store.game_version = std::string(text);
            } else {
                return std::nullopt;
            }
        } else if (field.key == "snapshot_format") {
            std::int64_t format = 0;
            // A whole number of the column's range; 1.0 or a number past it is not one.
            if (value.is_null()) {
                store.snapshot_format.reset();
            } else if (value.is_int64() && value.get_int64().get(format) == simdjson::SUCCESS) {
                store.snapshot_format = format;
            } else {
                return std::nullopt;
            }
        }
    }
    // The flag marks presence, not content: an empty "text" is accepted, a missing one is not.
    if (!has_text)
        return std::nullopt;
    return store;
}

// The token is checked before the slot name, so a caller without an account gets 401 whatever name
// it asks for.
Response slot_answer(CloudStore& store, simdjson::dom::parser& parser, const Request& request,
                     const std::string& slot) {
    if (request.method != "GET" && request.method != "POST")
        return error_answer(405, "method not allowed");
    const std::optional<std::string> token = bearer_token(request);
    const std::optional<std::int64_t> account = token ? store.account_find(*token) : std::nullopt;
    if (!account)
        return error_answer(401, "sign in first");
    if (!cloud_slot_name_is_valid(slot))
        return error_answer(400, "bad slot name");
    if (request.method == "GET") {
        SlotVersion found;
        switch (store.slot_read(*account, slot, found)) {
            case SlotRead::found:
                return json_answer(200, {{"version", found.version}, {"text", found.text}});
            case SlotRead::none:
                return error_answer(404, "nothing stored");
            case SlotRead::damaged:
                // Not "nothing stored": the game would take it as empty and store over it.
                return error_answer(500, "no stored version is intact");
            case SlotRead::failed:
                break;
        }
        return error_answer(500, "the store failed");
    }
    const std::optional<SlotStore> fields = store_fields(parser, request.body);
    if (!fields)
        return error_answer(400, "the body is not a store");
    const std::optional<std::int64_t> version = store.slot_store(*account, slot, *fields);
    if (!version)
        return error_answer(500, "the store failed");
    return json_answer(200, {{"version", *version}});
}

Response api_answer(CloudStore& store, simdjson::dom::parser& parser, const Request& request) {
    const std::string path = path_of(request.target);
    if (path == "/v1/status") {
        if (request.method != "GET" && request.method != "HEAD")
            return error_answer(405, "method not allowed");
        return json_answer(200, {{"ok", true}});
    }
    if (path == "/v1/sign-in") {
        if (request.method != "POST")
            return error_answer(405, "method not allowed");
        // This answer is the one place the token is handed out. The store keeps only its digest,
        // so a client that loses the token cannot be given it again.
        const std::string token = token_create();
        if (token.empty() || !store.account_create(token))
            return error_answer(500, "cannot sign in");
        return json_answer(200, {{"token", token}});
    }
    if (path.starts_with(slots_path))
        return slot_answer(store, parser, request, path.substr(slots_path.size()));
    return error_answer(404, "not found");
}

}  // namespace

// '/' and '%' are outside the set, so neither "a/b" nor "a%20b" passes as a name.
bool cloud_slot_name_is_valid(const std::string& slot) {
    return !slot.empty() && slot.size() <= 64 && std::all_of(slot.begin(), slot.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

std::optional<SlotStore> cloud_store_body_read(const std::string& body) {
    // One parser per thread: calls on different threads share no state, and a thread's later calls
    // reuse its buffers.
    thread_local simdjson::dom::parser parser;
    return store_fields(parser, body);
}

http_server::Handler cloud_server_handler(CloudStore& store, std::function<void(const std::string&)> log) {
    http_server::Handler handler;
    // Needs only the method and path: 1024 bytes for a sign-in, max_store_bytes for a slot's POST,
    // and 0 for everything else.
    handler.max_body = [](const Request& head) -> std::size_t {
        if (head.method != "POST")
            return 0;
        const std::string path = path_of(head.target);
        if (path == "/v1/sign-in")
            return max_sign_in_bytes;
        return path.starts_with(slots_path) ? max_store_bytes : 0;
    };
    // One parser for every request: its buffers are kept from one store to the next.
    auto parser = std::make_shared<simdjson::dom::parser>();
    // Copies of this lambda share the one parser, which lives as long as the last of them. A
    // simdjson parser holds one document at a time, so calls to the answer must not overlap.
    handler.answer = [&store, parser, log = std::move(log)](const Request& request) {
        Response response;
        try {
            response = api_answer(store, *parser, request);
        } catch (const std::exception&) {
            // A stored text the answer cannot carry, or memory.
            response = error_answer(500, "internal error");
        }
        // Placed after the catch, so a request that threw is logged too, with its 500. The query
        // is cut off and does not reach the log.
        log(request.method + " " + path_of(request.target) + " " + std::to_string(response.status));
        return response;
    };
    return handler;
}

}  // namespace tolvane::cloud_server
