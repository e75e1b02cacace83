// Sound channels: a fixed set of voices handed out in turn, with fades and a master volume.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

// A sound as the definition file describes it: the pooled sound and its own volume.
class tsmp {
public:
    tsmp() = default;
    virtual ~tsmp() = default;

    tsound smp;        // from the sound pool; empty plays nothing
    float vol = 1.0f;  // the sample's own volume
    int32_t chn = 0;   // index of the channel it was last started on

    void copyfrom(const tsmp& other);
    bool operator==(const tsmp&) const = default;
};

constexpr int32_t chnplaying = 1;  // tchn::flag bit: the channel is in use

// One voice. `smp` is a copy of the record that started it, so the channel never refers to
// a sample that has moved or gone; it is matched by its sound.
class tchn {
public:
    virtual ~tchn() = default;

    tchannel chn = 0;         // the platform voice
    tsmp smp;                 // what plays; an empty sound when idle
    int32_t flag = 0;         // chnplaying while in use
    int32_t mode = 0;         // 1: fading towards fadeto
    float vol = 0;            // channel volume
    float fadeto = 0;         // fade target
    float fadespeed = 0.0625f;  // share of the remaining distance covered per update
};

class tsnd {
public:
    virtual ~tsnd() = default;

    int32_t maxchn = -1;      // channel count - 1
    std::vector<tchn> chn;
    int32_t this_ = 0;        // index of the channel used last ("this")
    float vol = 0.5f;         // master volume
    float minhz = 0.01f;      // accepted playback rates
    float maxhz = 4.5f;
    tsound silent;            // cued to stop a voice

    void init(int32_t count);
    int32_t count() const;    // channels whose voice is audible
    int32_t nextchannel();
    // Starts smp on the next channel; mode 1 fades in from silence towards vol. Returns 1 when
    // it started, 0 when the sample is empty, vol is 0 or the rate is out of range.
    int32_t playsmp(tsmp& smp, float rate = 1.0f, float vol = 1.0f, int32_t mode = 0,
                    float pan = 0.0f, float depth = 0.0f);
    void fadeto(int32_t index, float target);
    void stop(int32_t index);
    void stopall();
    void setglobalvol(float v);
    void setvol(int32_t index, float v);
    void upd();               // ten times a second: fades and finished sounds

    // Whether channel index is in use with smp's sound.
    bool playing(int32_t index, const tsmp& smp) const;

private:
    bool valid(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(chn.size()); }
};

// Definition values: "path[, volume]" for one sample, "[path, volume] [path] ..." for a list.
// Each advances the loading display by one step.
void readsound(const std::string& value, tsmp& smp, int32_t flags);
void readsoundlist(const std::string& value, std::vector<tsmp>& list);
