// A periodic platform timer whose ticks arrive as timer-tick events.
#include "support/ttimer2.hpp"

#include "platform/platform.hpp"

std::shared_ptr<ttimer2> ttimer2::create(float hz) {
    auto timer = std::make_shared<ttimer2>();
    timer->freq = hz;
    timer->hz = static_cast<int32_t>(hz);
    timer->t = tmr_create(hz);
    return timer;
}

int32_t ttimer2::ticks() const { return t ? tmr_ticks(t) : 0; }

void ttimer2::setticks(int32_t n) {
    if (t) tmr_setticks(t, n);
}

void ttimer2::stop() {
    if (t) tmr_stop(t);
}
