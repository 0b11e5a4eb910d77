// tolvane: what the desktop starts. A start on a save area whose game is running already only hands
// over its link (or the clicked notification, or else a request to come to the front) and leaves; that
// must be quick, so this small program does it before anything of the game is loaded. Otherwise it
// becomes the game itself (tolvane-game beside it, with the same arguments), which takes the save
// area's lock and does the same checks again for a start that raced this one.
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/data/files.h"
#include "services/single_instance.h"

namespace {

bool is_link(std::string_view argument) {
    constexpr std::string_view scheme = "kestel:";
    if (argument.size() < scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(argument[i])) != scheme[i])
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string game = (ec ? std::filesystem::path(argv[0]) : self).parent_path() / "tolvane-game";

    // What the game would forward; an argument the game would refuse leaves that to the game.
    tolvane::instance_request request;
    bool forward = true;
    for (int i = 1; i < argc && forward; ++i) {
        const std::string_view arg = argv[i];
        std::int64_t row = 0;
        if (arg == "--open-notification" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), row);
            forward = err == std::errc() && end == v.data() + v.size() && row > 0;
            request.notification_row = row;
        } else if (is_link(arg)) {
            if (request.link.empty())
                request.link = arg;
        } else {
            forward = false;  // the level editor, or an argument the game will explain
        }
    }
    if (forward) {
        const std::filesystem::path save_dir = tolvane::engine::files_save_dir();
        tolvane::SaveAreaLock lock;
        if (lock.acquire(save_dir) == tolvane::SaveAreaLock::result::held) {
            if (tolvane::instance_send(save_dir, tolvane::instance_request_message(request)))
                return 0;
            std::fprintf(stderr, "tolvane: another Tolvane is using %s\n", save_dir.c_str());
            return 1;
        }
    }
    argv[0] = const_cast<char*>(game.c_str());
    ::execv(game.c_str(), argv);
    std::fprintf(stderr, "tolvane: cannot start %s: %s\n", game.c_str(), std::strerror(errno));
    return 1;
}
