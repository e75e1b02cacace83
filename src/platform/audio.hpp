// The sound interface: what a sound layer does for the snd_* and chn_* operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.hpp"

// Channels are voices kept for the run; a channel plays one cued sound at a time. Decoding
// is shared (snd_load and snd_sample in platform.hpp). Implemented by the OpenAL layer
// (talaudio) and the headless recorder (tsoundrecorder).
class taudio {
public:
    virtual ~taudio() = default;

    // The names of the usable drivers, the preferred one first.
    virtual std::vector<std::string> snd_drivers() = 0;
    // Switches to the named driver, channels and their settings kept; 0 when it cannot.
    virtual int32_t snd_driver(const std::string& name) = 0;
    virtual tchannel snd_channel() = 0;  // a new channel, never 0
    // Places the sound paused on the channel, replacing whatever played there.
    virtual void snd_cue(const tsound& s, tchannel c) = 0;
    virtual void chn_volume(tchannel c, float v) = 0;  // 0..1
    virtual void chn_pan(tchannel c, float p) = 0;     // -1 left .. 1 right
    virtual void chn_depth(tchannel c, float d) = 0;   // -1 front .. 1 behind
    virtual void chn_rate(tchannel c, float r) = 0;    // playback speed factor, 1 normal
    virtual void chn_resume(tchannel c) = 0;           // starts the cued sound
    virtual void chn_stop(tchannel c) = 0;
    virtual int32_t chn_playing(tchannel c) = 0;       // nonzero while audible
};
