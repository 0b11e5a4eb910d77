/*
 * Brings what a second start sends into the running game. Two frame hooks call service(), which
 * polls the server, passes each message through take() and opens queued notification rows once an
 * o_push_notification_controller exists; links are posted at once, and the window is raised after
 * the message is handled.
 */
#include "app/single_game.h"

#include <cstdio>

#include "services/deeplinks.h"
#include "services/notifications.h"

namespace tolvane {
namespace {

// Clicked notifications kept for a controller that is not there yet; a flood keeps only the first.
constexpr std::size_t waiting_rows_max = 16;

}  // namespace

SecondStarts::SecondStarts(engine::Runtime& runtime, InstanceServer& server, std::function<void()> raise)
    : runtime_(runtime), raise_(std::move(raise)), server_(server) {
    // The lambdas hold `this`, so the destructor has to remove both hooks before the object goes.
    hook_ = runtime_.add_hook(engine::FrameStage::frame_begin, [this] { service(); });
    suspended_hook_ = runtime_.add_hook(engine::FrameStage::while_suspended, [this] { service(); });
}

SecondStarts::~SecondStarts() {
    runtime_.remove_hook(hook_);
    runtime_.remove_hook(suspended_hook_);
}

bool single_game_listen(InstanceServer& server, const std::filesystem::path& save_dir) {
    std::string error;
    if (server.listen(save_dir, &error))
        return true;
    std::fprintf(stderr, "tolvane: a second start cannot reach this game: %s\n", error.c_str());
    return false;
}

void SecondStarts::take(const nlohmann::json& message) {
    if (const auto link = message.find("deeplink"); link != message.end() && link->is_string()) {
        std::fprintf(stderr, "tolvane: link handed over: %s\n",
                     deeplink_escaped(link->get<std::string>()).c_str());
        deeplink_post(link->get<std::string>());
    } else if (const auto row = message.find("open_notification");
               row != message.end() && row->is_number_integer()) {
        // With 16 rows waiting, the 17th is dropped, yet its message still raises the window.
        if (rows_.size() < waiting_rows_max)
            rows_.push_back(row->get<std::int64_t>());
    } else if (message.contains("ping")) {
        return;  // the notification agent asking whether a game runs: the "ok" was the answer
    } else if (!message.contains("raise")) {
        return;
    }
    if (raise_)
        raise_();
}

void SecondStarts::service() {
    for (const nlohmann::json& message : server_.poll())
        take(message);
    if (rows_.empty() || !runtime_.first<o_push_notification_controller>())
        return;
    // The rows move to a local list first, so a row queued while one is being opened waits in
    // rows_ for the next call and cannot disturb this loop.
    std::vector<std::int64_t> rows;
    rows.swap(rows_);
    for (std::int64_t row : rows)
        notification_open_row(row);
}

}  // namespace tolvane
