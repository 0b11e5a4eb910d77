// Frame times of a headless run: what each frame cost the CPU, summed up for the run's report.
//
// Attached to a runtime, it times every frame from its frame_begin hooks to its frame_end hooks, so the
// input, steps and drawing count and the harness's own work between frames (a bot's look at the
// screens, a screenshot saved) does not. A frame's time is the CPU time of the thread that runs the
// frames: a machine busy with other work does not make a frame look slower than it is, and the software
// renderer's own threads, which stand in for a GPU, are not counted (waiting for them costs the frame
// nothing). The summary gives the median, the 99th percentile (nearest rank) and the
// busiest frame with the screen that was showing then, and the frames per second of wall time from
// the first timed frame's start to the last one's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace tolvane {

struct FrameStatsSummary {
    std::int64_t frames = 0;
    double median_ms = 0;
    double p99_ms = 0;
    double busiest_ms = 0;
    std::int64_t busiest_frame = -1;  // the runtime's frame number; -1 before any frame
    std::string busiest_screen;
    double frames_per_second = 0;  // 0 without wall time (frames only given to record())
};

class FrameStats {
  public:
    FrameStats() = default;
    ~FrameStats() { detach(); }
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Times each frame `runtime` runs from now until detach(); the runtime must outlive the attachment.
    // Hooks added before this one run outside the timed part of frame_begin. Attaching again moves it.
    void attach(engine::Runtime& runtime);
    void detach();
    // A frame measured elsewhere: its CPU seconds, its number and the screen showing.
    void record(double cpu_seconds, std::int64_t frame, const std::string& screen);

    FrameStatsSummary summary() const;
    const std::vector<double>& cpu_seconds() const { return cpu_seconds_; }

  private:
    void frame_begin();
    void frame_end();

    engine::Runtime* runtime_ = nullptr;
    engine::Runtime::HookId begin_hook_ = 0;
    engine::Runtime::HookId end_hook_ = 0;
    std::vector<double> cpu_seconds_;
    double cpu_started_ = 0;
    double wall_started_ = -1;  // the first timed frame's start
    double wall_ended_ = -1;
    double busiest_ = -1;
    std::int64_t busiest_frame_ = -1;
    std::string busiest_screen_;
};

// The kind of the top screen object: of the live, visible instances whose kind is a screen, tab, sheet
// or pop-up ("o_menu_", "o_ui_", the chat screen, the puzzle board), the one with the smallest depth,
// the later made on a tie. Controllers, the tab bar around every tab and debug widgets are no screen.
// "none" when there is none.
std::string frame_stats_top_screen(const engine::Runtime& runtime);

// The summary as report lines: "frame cpu: median 0.412 ms, p99 0.950 ms, busiest 3.100 ms at frame
// 1234 (o_ui_pop_up_window)" and "frames per second: 2150".
std::string frame_stats_report(const FrameStatsSummary& summary);

}  // namespace tolvane
