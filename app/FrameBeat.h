#pragma once

namespace app {

// Frames start on a steady beat of 1/fps and the loop sleeps until the next one, so
// each frame is drawn and shown once and the game costs only its frames. A frame that
// starts late (a busy machine wakes the loop late, a frame took long) is made up by
// the next ones starting at once, up to a few beats; further behind (a scene's load,
// a process stopped for a while) the beat starts again instead of racing to catch up.
class FrameBeat {
public:
    static constexpr int kCatchUpBeats = 4;

    explicit FrameBeat(double start) : due_(start) {}
    // The time to wait after a frame that started at `started`, now that it is `now`
    // (seconds on one clock); zero or less means the next frame is due already.
    double Next(double started, double now, int fps) {
        const double beat = 1.0 / fps;
        due_ += beat;
        if (due_ < started - (kCatchUpBeats - 1) * beat) {
            due_ = started + beat;
            ++restarts_;
        }
        return due_ - now;
    }
    int Restarts() const { return restarts_; }

private:
    double due_;
    int restarts_ = 0;
};

}  // namespace app
