// A gain that moves linearly from one value to another over a time, advanced by play time.
// Internal to engine/audio.
#pragma once

#include <algorithm>

namespace tolvane::engine {

class GainFade {
  public:
    explicit GainFade(double gain = 1) : from_(gain), to_(gain) {}

    // Starts from the value now; a duration of 0 or less jumps at once.
    void start(double target, double seconds) {
        from_ = value();
        to_ = target;
        elapsed_ = 0;
        duration_ = std::max(0.0, seconds);
    }
    void advance(double seconds) { elapsed_ = std::min(duration_, elapsed_ + std::max(0.0, seconds)); }
    // Frames add up 1/60 s at a time; the slack keeps 30 frames from falling short of 0.5 s.
    bool done() const { return elapsed_ >= duration_ - 1e-9; }
    double target() const { return to_; }
    double value() const { return done() ? to_ : from_ + (to_ - from_) * (elapsed_ / duration_); }

  private:
    double from_;
    double to_;
    double elapsed_ = 0;
    double duration_ = 0;
};

}  // namespace tolvane::engine
