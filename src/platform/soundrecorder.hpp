// The headless sound layer: channels that remember what is cued and how they are set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.hpp"

// A sound channel: what is cued and how it is set.
struct tchannelrec {
    tsound snd;
    float volume = 1, pan = 0, depth = 0, rate = 1;
    bool playing = false;   // resumed and not yet at the end of its sound
    int32_t started = 0;    // millisecs when it was resumed
};

// Plays nothing; a resumed channel counts as playing until its sound's length (sped up by
// its rate) has passed on the clock it is given. Loops play until stopped.
class tsoundrecorder : public taudio {
public:
    explicit tsoundrecorder(std::function<int32_t()> clock) : now(std::move(clock)) {}

    std::vector<std::string> drivers = {"null"};  // what snd_drivers offers
    std::string driver = "null";                  // the selected driver
    std::vector<tchannelrec> channels;            // channel c is channels[c - 1]

    tchannelrec* channel(tchannel c);  // null for no such channel
    void refresh();                    // every channel whose sound has ended stops

    std::vector<std::string> snd_drivers() override;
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

private:
    void refresh(tchannelrec& c);
    std::function<int32_t()> now;
};
