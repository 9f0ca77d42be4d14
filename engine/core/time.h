#pragma once
// Frame time as the game reads it. `delta` is scaled by time_scale (0 freezes game
// time: pause menus, side-scene panels); unscaled values keep running.
#include <cstdint>

namespace tr {

struct Time {
    float delta = 0;           // scaled step of this frame, seconds
    float unscaled_delta = 0;  // real step of this frame, seconds
    float smooth_delta = 0;    // low-pass filtered scaled step
    float time_scale = 1;      // 0 freezes scaled time
    double time = 0;           // scaled game time since start
    double unscaled_time = 0;  // real time since start
    uint64_t frame = 0;        // frames stepped so far
    int target_fps = 30;
};

}  // namespace tr
