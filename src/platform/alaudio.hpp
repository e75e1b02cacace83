// Sound output through OpenAL: device choice, channels as AL sources, buffers uploaded once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

// The desktop backend forwards every snd_* and chn_* call here. The operations carry the
// names and meaning of tplatform's. Without any usable device everything still works and
// stays silent ("null"): channels are handed out, cues and settings are remembered, and
// nothing ever plays.
class talaudio final {
public:
    // Opens the system's default playback device; falls back to "null" when there is none.
    talaudio();
    ~talaudio();
    talaudio(const talaudio&) = delete;
    talaudio& operator=(const talaudio&) = delete;

    // "directsound" (the system default device), every OpenAL playback device, then "null".
    std::vector<std::string> snd_drivers();
    // Switches to the named device, keeping every channel with its settings; "null" is
    // silence without a device. 0 when the device cannot be opened (the old one stays).
    int32_t snd_driver(const std::string& name);
    // A new channel, kept for the run; never 0.
    tchannel snd_channel();
    // Places the sound paused on the channel, replacing whatever played there.
    void snd_cue(const tsound& s, tchannel c);
    void chn_volume(tchannel c, float v);  // 0..1
    void chn_pan(tchannel c, float p);     // -1 left .. 1 right
    void chn_depth(tchannel c, float d);   // -1 front .. 1 behind
    void chn_rate(tchannel c, float r);    // playback speed factor, 1 normal
    void chn_resume(tchannel c);
    void chn_stop(tchannel c);
    int32_t chn_playing(tchannel c);  // nonzero while audible

    // The name of the driver in use ("null" when silent).
    const std::string& drivername() const;

private:
    struct tstate;
    std::unique_ptr<tstate> st;
};
