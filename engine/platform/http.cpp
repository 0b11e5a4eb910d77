/*
 * Runs HTTP requests through libcurl's multi interface, a step at a time. A get or post becomes a
 * Transfer that is configured, added to the multi handle and kept in the active list; poll(),
 * hooked to the start of a frame and to the suspended state, drives them all and turns each
 * finished one into an "http" event for its asker. A request that cannot start still gets an id
 * and a failed answer, except on a client without a runtime, which returns http_no_request. Curl
 * holds raw pointers into a Transfer, so it must stay at one address until its handle is removed.
 */
#include "engine/platform/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/utf8.h"
#include "engine/platform/network.h"
#include "engine/runtime/async_event.h"

namespace tolvane::engine {
namespace {

// libcurl, and the two dozen libraries under it, are loaded when the first request starts rather than
// before main: a start that asks nothing of the network does not pay for them, and the libraries
// loaded before the first frame (each symbol looked up through all of them) are fewer.
struct Curl {
    // decltype takes each pointer's type from curl's own header without calling the function, so
    // nothing here needs the library at link time.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

// The library, loaded and set up once a process (never unloaded); null when it cannot be loaded.
const Curl* curl() {
    // The initialiser of a local static runs once, even with several threads asking, and a failed
    // load is remembered as null and not tried again.
    static const Curl* const loaded = []() -> const Curl* {
        // RTLD_NOW resolves the symbols here, so an unresolved one shows as a failed load and not
        // at some later call; RTLD_LOCAL keeps them out of the global scope.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            std::fprintf(stderr, "engine: libcurl does not load: %s\n", dlerror());
            return nullptr;
        }
        // Static because the pointer returned outlives the lambda.
        static Curl c;
        bool all = true;
        // dlsym returns an untyped pointer; the cast takes its type from the field being filled.
        // One missing name clears `all`, and the table is then not handed out.
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            all = all && function != nullptr;
        };
        find(c.global_init, "curl_global_init");
        find(c.easy_init, "curl_easy_init");
        find(c.easy_setopt, "curl_easy_setopt");
        find(c.easy_getinfo, "curl_easy_getinfo");
        find(c.easy_cleanup, "curl_easy_cleanup");
        find(c.multi_init, "curl_multi_init");
        find(c.multi_add_handle, "curl_multi_add_handle");
        find(c.multi_remove_handle, "curl_multi_remove_handle");
        find(c.multi_perform, "curl_multi_perform");
        find(c.multi_info_read, "curl_multi_info_read");
        find(c.multi_cleanup, "curl_multi_cleanup");
        find(c.slist_append, "curl_slist_append");
        find(c.slist_free_all, "curl_slist_free_all");
        if (!all) {
            std::fprintf(stderr, "engine: libcurl lacks a function the game uses\n");
            return nullptr;
        }
        // Curl wants its global set-up done before any other use; inside the once-only initialiser
        // it comes before every call made through the table.
        c.global_init(CURL_GLOBAL_DEFAULT);
        return &c;
    }();
    return loaded;
}

// Only made once curl() has loaded.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl()->easy_cleanup(easy); }
};
// unique_ptr skips its deleter when it holds null, so a client whose multi handle was never made
// does not get here, where curl() may be null.
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl()->multi_cleanup(multi); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl()->slist_free_all(list); }
};

// JSON text must be valid UTF-8 (dumping an answer for the log would throw otherwise).
std::string valid_utf8(std::string text) {
    // The first pass only measures: a text that is valid to its end is returned as it came.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = utf8_sequence_length(text, i);
        if (n == 0)
            break;
        i += n;
    }
    if (i == text.size())
        return text;
    std::string out = text.substr(0, i);
    while (i < text.size()) {
        const std::size_t n = utf8_sequence_length(text, i);
        if (n == 0) {
            // Each bad byte becomes one U+FFFD and the scan resumes at the next byte: "a", FF, "b"
            // comes out as "a", EF BF BD, "b", five bytes for three.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// Failed and successful answers have the same five keys, so an asker can read them without testing
// which are there.
AsyncEvent http_answer(HttpRequestId id, int status, long http_status, std::string body,
                       const std::string& url) {
    return {"http",
            {{"id", id},
             {"status", status},
             {"http_status", http_status},
             {"result", valid_utf8(std::move(body))},
             {"url", url}}};
}

// One request in flight. Members are destroyed in reverse order, so the easy handle goes first,
// while the header list and texts it points to still exist.
struct Transfer {
    HttpRequestId id = 0;
    InstanceId asker = noone;
    std::string url;
    std::string request_body;  // curl reads it in place while the transfer runs
    std::string response;
    std::size_t max_body_bytes = 0;
    // Set by write_body, since curl itself reports only a write error, which would look like any
    // other failure.
    bool too_large = false;
    bool strict_text = false;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    std::unique_ptr<CURL, EasyDeleter> easy;
};

}  // namespace

struct HttpClient::Transfers {
    std::unique_ptr<CURLM, MultiDeleter> multi;
    // Remembers a failed start, so later requests fail at once without trying or logging again.
    bool multi_tried = false;
    std::vector<std::unique_ptr<Transfer>> active;

    // With no active transfer the loop does not run, so a client that never loaded curl makes no
    // curl call here.
    ~Transfers() {
        // A handle must leave the multi handle before either is cleaned up.
        for (auto& transfer : active)
            curl()->multi_remove_handle(multi.get(), transfer->easy.get());
        active.clear();
    }
};

namespace {

// Curl's write callback, run from within poll() and possibly several times for one body. `user` is
// the Transfer that configure() set as CURLOPT_WRITEDATA.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the response never passes the limit: with 90 bytes held and a
    // limit of 100, a piece of 10 fits and one of 11 stops the transfer.
    if (transfer->response.size() + bytes > transfer->max_body_bytes) {
        transfer->too_large = true;
        return 0;  // anything but `bytes` stops the transfer
    }
    transfer->response.append(data, bytes);
    return bytes;
}

bool is_header_name(const std::string& name) {
    // strchr also finds a string's closing zero, so without the '\0' test a zero byte in a name
    // would count as allowed.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
    });
}

// Only checks, where valid_utf8 mends: a strict_text request has to fail on a bad answer and not
// receive a changed one.
bool is_valid_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_sequence_length(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// Appends a header line to the transfer's list; false when curl cannot.
bool add_header(Transfer& transfer, const std::string& line) {
    // Curl copies the line. On failure it returns null and leaves the old list as it was, still
    // owned by the transfer.
    curl_slist* list = curl()->slist_append(transfer.headers.get(), line.c_str());
    if (!list)
        return false;
    if (!transfer.headers)
        transfer.headers.reset(list);  // the list's first line; later ones go onto its end
    return true;
}

// Sets up the easy handle; false when any option is refused (the request then fails).
bool configure(Transfer& transfer, const HttpOptions& options, bool is_post, const std::string& content_type,
               const HttpRequestOptions& request) {
    CURL* easy = transfer.easy.get();
    bool ok = true;
    // After the first refusal the && skips the remaining options. curl_easy_setopt is variadic and
    // converts nothing, so numbers must arrive as the type curl reads; hence the L suffixes.
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl()->easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, transfer.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for name lookups: the game owns its signals
    // The request's own limit wins over the client's. Without a connect limit, the smaller of this
    // and 10 s applies: 3000 ms in all gives 3000 to connect, 30000 gives 10000.
    const long timeout_ms = request.timeout_ms.value_or(options.timeout_ms);
    set(CURLOPT_TIMEOUT_MS, timeout_ms);
    set(CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms.value_or(std::min(timeout_ms, 10000L)));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_WRITEFUNCTION, &write_body);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    // A caller's text must not be able to add header lines.
    const auto breaks_lines = [](const std::string& text) {
        // The explicit length 3 keeps the zero byte in the search set; a view made from the bare
        // literal would end before it.
        return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
    };
    for (const auto& [name, value] : request.headers) {
        if (!is_header_name(name) || breaks_lines(value) || !add_header(transfer, name + ": " + value))
            return false;
    }
    // The size handed over with the body lets it contain zero bytes. "Expect:" with nothing after
    // the colon makes curl leave out the header it would add itself.
    if (is_post) {
        if (breaks_lines(content_type) || !add_header(transfer, "Content-Type: " + content_type))
            return false;
        // No "Expect: 100-continue" round trip for larger bodies.
        if (!add_header(transfer, "Expect:"))
            return false;
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, transfer.request_body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.request_body.size()));
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    // Curl stores only the pointer, so the transfer keeps the list for as long as the handle uses
    // it.
    if (transfer.headers)
        set(CURLOPT_HTTPHEADER, transfer.headers.get());
    return ok;
}

}  // namespace

HttpClient::HttpClient(Runtime& runtime, HttpOptions options)
    : current_(this), runtime_(&runtime), options_(options), transfers_(std::make_unique<Transfers>()) {
    // Both hooks capture this client, so the destructor has to remove them.
    hook_ = runtime_->add_hook(FrameStage::frame_begin, [this] { poll(); });
    // Answers still come in while the window is minimised; they reach their askers at the next frame.
    suspended_hook_ = runtime_->add_hook(FrameStage::while_suspended, [this] { poll(); });
}

// Without a runtime there are no hooks to add, and start() refuses each request before it touches
// anything else.
HttpClient::HttpClient(Absent)
    : current_(nullptr), runtime_(nullptr), transfers_(std::make_unique<Transfers>()) {}

// The hooks go before the members do, so poll() cannot run on destroyed transfers. Requests still
// in flight are dropped without an answer.
HttpClient::~HttpClient() {
    if (runtime_) {
        runtime_->remove_hook(hook_);
        runtime_->remove_hook(suspended_hook_);
    }
}

HttpClient& HttpClient::current() {
    if (HttpClient* client = Current<HttpClient>::find())
        return *client;
    // Made on the first call that finds no client, so callers always get a reference they can use
    // without a test.
    static HttpClient absent{Absent{}};
    return absent;
}

HttpRequestId HttpClient::get(InstanceId asker, const std::string& url, const HttpRequestOptions& request) {
    return start(asker, url, false, {}, {}, request);
}

HttpRequestId HttpClient::post(InstanceId asker, const std::string& url, std::string body,
                               const std::string& content_type, const HttpRequestOptions& request) {
    return start(asker, url, true, std::move(body), content_type, request);
}

HttpRequestId HttpClient::start(InstanceId asker, const std::string& url, bool is_post, std::string body,
                                const std::string& content_type, const HttpRequestOptions& request) {
    if (!runtime_)
        return http_no_request;
    const HttpRequestId id = next_id_++;
    // A failure takes the same road as a success: an event is posted and a real id returned, so
    // the asker can match the answer to its request.
    const auto fail = [&] {
        runtime_->post_async(asker, http_answer(id, http_status_failed, 0, {}, url));
        return id;
    };
    // Tested before curl is loaded, so requests made while simulated offline do not load it.
    if (network_is_simulated_offline())
        return fail();
    if (!transfers_->multi && !transfers_->multi_tried) {  // the first request starts the library
        transfers_->multi_tried = true;
        if (curl() != nullptr)
            transfers_->multi.reset(curl()->multi_init());
        if (!transfers_->multi)
            std::fprintf(stderr, "engine: HTTP could not start; every request will fail\n");
    }
    if (!transfers_->multi)
        return fail();

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->asker = asker;
    transfer->url = url;
    transfer->request_body = std::move(body);
    transfer->max_body_bytes = request.max_body_bytes.value_or(options_.max_body_bytes);
    transfer->strict_text = request.strict_text;
    transfer->easy.reset(curl()->easy_init());
    // The transfer is not in the active list yet, so on failure it is destroyed on return, with
    // its handle and headers.
    if (!transfer->easy || !configure(*transfer, options_, is_post, content_type, request))
        return fail();
    if (curl()->multi_add_handle(transfers_->multi.get(), transfer->easy.get()) != CURLM_OK)
        return fail();
    // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to curl
    // stay valid when the vector grows.
    transfers_->active.push_back(std::move(transfer));
    return id;
}

void HttpClient::poll() {
    // Also covers a client that has started nothing, whose multi handle is still null; an active
    // transfer implies that curl is loaded and the handle made.
    if (transfers_->active.empty())
        return;
    CURLM* multi = transfers_->multi.get();
    int running = 0;
    // Does the work that is ready now and returns without waiting for the network; write_body runs
    // inside this call.
    curl()->multi_perform(multi, &running);
    int left = 0;
    // One step can finish several transfers, so the loop drains every message.
    while (CURLMsg* message = curl()->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message is freed when its handle leaves the multi handle: copy what we need first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        auto& active = transfers_->active;
        auto it = std::find_if(active.begin(), active.end(),
                               [easy](const auto& t) { return t->easy.get() == easy; });
        if (it == active.end())
            continue;
        // Owned here from now on: the handle outlives its list entry for the getinfo below and is
        // cleaned up at the end of this pass, after it has left the multi handle.
        std::unique_ptr<Transfer> transfer = std::move(*it);
        active.erase(it);
        curl()->multi_remove_handle(multi, easy);

        long http_status = 0;
        // Stays 0 when no response came, as on a refused connection.
        curl()->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &http_status);
        int status = http_status_ok;
        // The order matters. A stop by write_body is also a curl error, so too_large must come
        // first or it would be reported as a plain failure. A 404 whose body is not UTF-8 counts
        // as an error code, since the text is tested last.
        if (transfer->too_large) {
            status = http_status_too_large;
        } else if (result != CURLE_OK) {
            status = http_status_failed;
        } else if (http_status < 200 || http_status > 299) {
            status = http_status_error_code;
        } else if (transfer->strict_text && !is_valid_utf8(transfer->response)) {
            status = http_status_not_text;
        }
        // An error answer keeps its body, where a server may explain itself; the other failures
        // give an empty one, so a partial or unreadable text is not taken for an answer.
        std::string body = status == http_status_ok || status == http_status_error_code
                               ? std::move(transfer->response)
                               : std::string();
        // The URL is the one asked for, even when redirects led elsewhere.
        runtime_->post_async(transfer->asker,
                             http_answer(transfer->id, status, http_status, std::move(body), transfer->url));
    }
}

// A finished transfer leaves the count when its answer is posted, which may be before the asker
// receives it.
int HttpClient::pending() const {
    return static_cast<int>(transfers_->active.size());
}

namespace {

// Gives noone when there is no runtime or no instance's code is running.
InstanceId running_instance() {
    const Runtime* runtime = Current<Runtime>::find();
    const Instance* self = runtime ? runtime->self() : nullptr;
    return self ? self->id() : noone;
}

// Hands the id through, so it can wrap the call. Only a refusal by a client without a runtime is
// logged; other failures reach the asker as events.
HttpRequestId logged_if_refused(HttpRequestId request, const char* method, const std::string& url) {
    if (request == http_no_request)
        std::fprintf(stderr, "engine: no HTTP client for %s %s\n", method, url.c_str());
    return request;
}

}  // namespace

// Asks for the instance whose code runs now, with default request options.
HttpRequestId http_get(const std::string& url) {
    return logged_if_refused(HttpClient::current().get(running_instance(), url), "GET", url);
}

HttpRequestId http_post(const std::string& url, std::string body, const std::string& content_type) {
    return logged_if_refused(
        HttpClient::current().post(running_instance(), url, std::move(body), content_type), "POST", url);
}

}  // namespace tolvane::engine
