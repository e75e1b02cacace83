// The headless sound layer: channels timed on the injected clock.
#include "platform/soundrecorder.hpp"

#include <algorithm>

// Channel handles are 1-based: handle c is channels[c - 1]. Zero, negative handles and handles
// past the last channel give null, so every chn_ call on them does nothing. The pointer is good
// only until the next snd_channel, because emplace_back may move the vector.
tchannelrec* tsoundrecorder::channel(tchannel c) {
    if (c <= 0 || c > static_cast<tchannel>(channels.size())) return nullptr;
    return &channels[static_cast<size_t>(c - 1)];
}

std::vector<std::string> tsoundrecorder::snd_drivers() { return drivers; }

// An unknown name answers 0 and keeps the driver selected before.
int32_t tsoundrecorder::snd_driver(const std::string& name) {
    if (std::find(drivers.begin(), drivers.end(), name) == drivers.end()) return 0;
    driver = name;
    return 1;
}

tchannel tsoundrecorder::snd_channel() {
    channels.emplace_back();
    // The new channel's handle is the new size. For example, the third call returns 3, which
    // channel() maps back to channels[2].
    return static_cast<tchannel>(channels.size());
}

void tsoundrecorder::snd_cue(const tsound& s, tchannel c) {
    if (tchannelrec* r = channel(c)) {
        // Cueing replaces the sound and clears playing, so the next resume starts timing the new
        // sound from its beginning.
        r->snd = s;
        r->playing = false;
    }
}

void tsoundrecorder::chn_volume(tchannel c, float v) {
    if (tchannelrec* r = channel(c)) r->volume = v;
}
void tsoundrecorder::chn_pan(tchannel c, float p) {
    if (tchannelrec* r = channel(c)) r->pan = p;
}
void tsoundrecorder::chn_depth(tchannel c, float d) {
    if (tchannelrec* r = channel(c)) r->depth = d;
}
void tsoundrecorder::chn_rate(tchannel c, float rate) {
    if (tchannelrec* r = channel(c)) r->rate = rate;
}

void tsoundrecorder::chn_resume(tchannel c) {
    tchannelrec* r = channel(c);
    // A second resume on a playing channel is ignored, so it does not push back started.
    if (!r || !r->snd || r->playing) return;
    r->playing = true;
    r->started = now();
    // Refreshing at once stops a sound that has no frames or no rate, so it never counts as
    // playing.
    refresh(*r);
}

void tsoundrecorder::chn_stop(tchannel c) {
    if (tchannelrec* r = channel(c)) {
        r->playing = false;
        r->snd.reset();
    }
}

int32_t tsoundrecorder::chn_playing(tchannel c) {
    tchannelrec* r = channel(c);
    if (!r) return 0;
    // Refreshing first makes the answer follow the clock rather than the last resume.
    refresh(*r);
    return r->playing ? 1 : 0;
}

void tsoundrecorder::refresh() {
    for (tchannelrec& c : channels) refresh(c);
}

void tsoundrecorder::refresh(tchannelrec& c) {
    if (!c.playing) return;
    if (!c.snd || c.snd->frames() <= 0 || c.snd->rate <= 0) {
        c.playing = false;
        return;
    }
    // Loops, and channels whose rate is zero or less, never end on their own; only chn_stop or a
    // new cue ends them.
    if (c.snd->loop || c.rate <= 0) return;
    const auto frames = static_cast<double>(c.snd->frames());
    // Length in milliseconds is frames * 1000 / sample rate / channel rate. For example, 44100
    // frames at 22050 Hz with rate 2 give 1000 ms.
    const double length = frames * 1000.0 / c.snd->rate / c.rate;
    if (static_cast<double>(now() - c.started) >= length) c.playing = false;
}
