// Sound output through OpenAL: device choice, channels as AL sources, buffers uploaded once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.hpp"

// The desktop backend's sound layer. Without any usable device everything still works and
// stays silent ("null"): channels are handed out, cues and settings are remembered, and
// nothing ever plays.
class talaudio final : public taudio {
public:
    // Opens the system's default playback device; falls back to "null" when there is none.
    talaudio();
    ~talaudio() override;
    talaudio(const talaudio&) = delete;
    talaudio& operator=(const talaudio&) = delete;

    // "directsound" (the system default device), every OpenAL playback device, then "null".
    std::vector<std::string> snd_drivers() override;
    // "null" is silence without a device; a device that cannot be opened leaves the old one.
    int32_t snd_driver(const std::string& name) override;
    tchannel snd_channel() override;
    void snd_cue(const tsound& s, tchannel c) override;
    void chn_volume(tchannel c, float v) override;
    void chn_pan(tchannel c, float p) override;
    void chn_depth(tchannel c, float d) override;
    void chn_rate(tchannel c, float r) override;
    void chn_resume(tchannel c) override;
    void chn_stop(tchannel c) override;
    int32_t chn_playing(tchannel c) override;

    // The name of the driver in use ("null" when silent).
    const std::string& drivername() const;

private:
    struct tstate;
    std::unique_ptr<tstate> st;
};
