// A periodic platform timer whose ticks arrive as timer-tick events.
#pragma once

#include <cstdint>
#include <memory>

class ttimer2 {
public:
    ttimer2() = default;
    virtual ~ttimer2() = default;

    int32_t t = 0;    // platform timer handle; its tick events carry it as source
    int32_t hz = 0;   // frequency, truncated
    float freq = 0;   // frequency as asked for

    // Starts a timer of hz ticks a second; it runs until stop, whoever holds this object.
    static std::shared_ptr<ttimer2> create(float hz);
    int32_t ticks() const;
    void setticks(int32_t n);
    void stop();
};
