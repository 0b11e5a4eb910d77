#include "services/time_server/time_server.h"

#include <ctime>

namespace tolvane::time_server {

std::string time_server_now_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // strftime writes the fields at their own widths and says when the text does not fit, which a
    // printf of the raw int fields cannot promise.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

Response time_server_answer(const std::string& method, const std::string& target,
                            const std::string& now_text) {
    // The query is not part of the path; the game sends none, but a stray one must not hide the clock.
    const std::string path = target.substr(0, target.find('?'));
    if (path != "/prod/timer")
        return {404, "not found\n"};
    if (method != "GET" && method != "HEAD")
        return {405, "method not allowed\n"};
    return {200, now_text};
}

http_server::Handler time_server_handler(std::function<std::string()> clock) {
    http_server::Handler handler;
    handler.answer = [clock = std::move(clock)](const http_server::Request& request) {
        return time_server_answer(request.method, request.target, clock());
    };
    return handler;
}

}  // namespace tolvane::time_server
