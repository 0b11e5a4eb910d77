/*
 * Collects one CPU time per frame through a pair of runtime hooks, or from record(), and boils
 * them down to a summary and its report text. The begin hook stores the starting clocks and the
 * end hook appends the difference, so both have to run on the same thread. The busiest frame is
 * tracked as frames arrive, because its screen can only be named while it is still showing; the
 * median and percentile are worked out from the stored samples when summary() is called.
 */
#include "tools/playbot/frame_stats.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace tolvane {
namespace {

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The steady clock never steps back, but its zero is arbitrary: only differences between two
// readings mean anything.
double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The class name without its namespaces: "tolvane::o_ui_skip_time" -> "o_ui_skip_time".
std::string kind_name(const engine::Instance& instance) {
    const char* mangled = typeid(instance).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free. The view below may
    // point into it, which is why the result is copied into a string.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string_view name = status == 0 && demangled ? std::string_view(demangled.get()) : mangled;
    if (const std::size_t colons = name.rfind("::"); colons != std::string_view::npos)
        name.remove_prefix(colons + 2);
    return std::string(name);
}

// The exclusions come first because names such as "o_menu_top_and_bottom" would pass the prefix
// test below.
bool is_screen_kind(std::string_view name) {
    if (name.ends_with("_controller") || name == "o_menu_top_and_bottom" || name == "o_ui_fast_message")
        return false;
    return name.starts_with("o_menu_") || name.starts_with("o_ui_") || name == "o_chat_message_list" ||
           name == "o_dots_core";
}

double milliseconds(double seconds) {
    return seconds * 1000;
}

}  // namespace

// The hooks capture this, so the object has to stay in place while attached. Samples from an
// earlier attachment are kept and add to the same summary.
void FrameStats::attach(engine::Runtime& runtime) {
    detach();
    runtime_ = &runtime;
    begin_hook_ = runtime.add_hook(engine::FrameStage::frame_begin, [this] { frame_begin(); });
    end_hook_ = runtime.add_hook(engine::FrameStage::frame_end, [this] { frame_end(); });
}

// Does nothing when unattached, so the destructor and attach() can call it freely.
void FrameStats::detach() {
    if (!runtime_)
        return;
    runtime_->remove_hook(begin_hook_);
    runtime_->remove_hook(end_hook_);
    runtime_ = nullptr;
}

void FrameStats::frame_begin() {
    const double now = wall_seconds();
    if (wall_started_ < 0)
        wall_started_ = now;
    // Read last here and first in frame_end, which keeps this class's own bookkeeping out of the
    // measured time.
    cpu_started_ = thread_cpu_seconds();
}

void FrameStats::frame_end() {
    const double spent = thread_cpu_seconds() - cpu_started_;
    wall_ended_ = wall_seconds();
    cpu_seconds_.push_back(spent);
    // The screen is named only for a new busiest frame: naming walks every instance.
    if (spent > busiest_) {
        // busiest_ starts at -1, so the first frame is always taken, even at 0 seconds; on a tie
        // the earlier frame stays.
        busiest_ = spent;
        busiest_frame_ = runtime_->frame();  // counted on after the frame_end hooks
        busiest_screen_ = frame_stats_top_screen(*runtime_);
    }
}

void FrameStats::record(double cpu_seconds, std::int64_t frame, const std::string& screen) {
    cpu_seconds_.push_back(cpu_seconds);
    if (cpu_seconds > busiest_) {
        busiest_ = cpu_seconds;
        busiest_frame_ = frame;
        busiest_screen_ = screen;
    }
}

FrameStatsSummary FrameStats::summary() const {
    FrameStatsSummary s;
    s.frames = static_cast<std::int64_t>(cpu_seconds_.size());
    if (cpu_seconds_.empty())
        return s;
    // Sorts a copy, as cpu_seconds() hands out the samples in frame order.
    std::vector<double> sorted = cpu_seconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Five samples take sorted[2]; four take the mean of sorted[1] and sorted[2].
    s.median_ms = milliseconds(n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2);
    const std::size_t rank = (99 * n + 99) / 100;  // ceil(0.99 n), in whole numbers
    // Ranks count from 1: 200 samples give rank 198, index 197, while 10 give rank 10, the
    // largest.
    s.p99_ms = milliseconds(sorted[rank - 1]);
    s.busiest_ms = milliseconds(busiest_);
    s.busiest_frame = busiest_frame_;
    s.busiest_screen = busiest_screen_;
    if (wall_ended_ > wall_started_ && wall_started_ >= 0)
        s.frames_per_second = static_cast<double>(n) / (wall_ended_ - wall_started_);
    return s;
}

std::string frame_stats_top_screen(const engine::Runtime& runtime) {
    const engine::Instance* top = nullptr;
    std::string top_name = "none";
    for (const engine::Instance* instance : runtime.all<engine::Instance>()) {
        // Tested before the name is built, which spares demangling for instances already behind
        // the top one. An equal depth passes, so the later in the list wins.
        if (!instance->visible || (top && instance->depth > top->depth))
            continue;
        std::string name = kind_name(*instance);
        if (!is_screen_kind(name))
            continue;
        top = instance;
        top_name = std::move(name);
    }
    return top_name;
}

std::string frame_stats_report(const FrameStatsSummary& summary) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "frame cpu: median %.3f ms, p99 %.3f ms, busiest %.3f ms at frame %lld", summary.median_ms,
                  summary.p99_ms, summary.busiest_ms, static_cast<long long>(summary.busiest_frame));
    char rate[64];
    std::snprintf(rate, sizeof rate, "frames per second: %.0f\n", summary.frames_per_second);
    // The screen name is joined as a string, so its length doesn't count against the fixed
    // buffers.
    return std::string(numbers) + " (" + summary.busiest_screen + ")\n" + rate;
}

}  // namespace tolvane
