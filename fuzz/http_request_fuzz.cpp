// The local servers' reading of a request's head. Whatever comes, a head it takes has a method of
// capitals, a target and header lines that cannot smuggle a line break, and a body length it can
// stand by; a POST it takes always says how long its body is.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "services/http_server/http_server.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    http_server::Request request;
    std::size_t length = 0;
    const std::optional<http_server::Response> refusal =
        http_server::http_request_head_read(head, request, length);
    if (refusal) {
        FUZZ_CHECK(refusal->status == 400 || refusal->status == 411 || refusal->status == 501);
        FUZZ_CHECK(length == 0);
        return 0;
    }
    FUZZ_CHECK(!request.method.empty() && std::all_of(request.method.begin(), request.method.end(),
                                                      [](char c) { return c >= 'A' && c <= 'Z'; }));
    FUZZ_CHECK(!request.target.empty() && request.target.find_first_of(" \r\n") == std::string::npos);
    for (const auto& [name, value] : request.headers) {
        FUZZ_CHECK(!name.empty() && name.find_first_of(" :\r\n") == std::string::npos);
        FUZZ_CHECK(std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        FUZZ_CHECK(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }
    FUZZ_CHECK(!request.header("transfer-encoding"));
    if (request.method == "POST")
        FUZZ_CHECK(request.header("content-length") != nullptr);
    // Every copy of the length said the same plain number; a short one is read exactly.
    if (const std::string* declared = request.header("content-length"); declared && declared->size() < 19)
        FUZZ_CHECK(length == std::stoull(*declared));
    return 0;
}
