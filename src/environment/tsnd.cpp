// Sound channels and the sound value readers.
#include "environment/tsnd.hpp"

#include <algorithm>

#include "environment/tstatus.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/tsndpool.hpp"

// Only the sound and its volume are copied; the target's chn keeps the channel index it had.
void tsmp::copyfrom(const tsmp& other) {
    smp = other.smp;
    vol = other.vol;
}

// A negative count is treated as 0, which leaves maxchn at -1 and no channels. Existing entries
// keep their platform voices through the resize, and only the entries added beyond the old size
// get a new snd_channel().
void tsnd::init(int32_t count) {
    count = std::max(0, count);
    // Voices are kept for the run: a second init reuses the ones made before.
    stopall();
    const size_t had = chn.size();
    chn.resize(static_cast<size_t>(count));
    for (size_t i = had; i < chn.size(); ++i) chn[i].chn = snd_channel();
    maxchn = count - 1;
    // this_ starts at 0, so with two or more channels the first nextchannel call hands out channel
    // 1.
    this_ = 0;
    // The silent sample is built once: four bytes set to 128 at 11025 Hz. If snd_sample gives
    // nothing, silent stays empty and a later init tries again.
    if (!silent) {
        tsound raw = snd_sample(4, 11025, 0);
        if (raw) {
            raw->raw8.assign(4, 128);
            silent = snd_load(raw, 0);
        }
    }
}

int32_t tsnd::count() const {
    // This counts voices the platform reports as playing, whatever their flag says. A voice that
    // ended since the last upd is not counted, even though it is still flagged.
    return static_cast<int32_t>(std::count_if(chn.begin(), chn.end(), [](const tchn& c) { return chn_playing(c.chn) != 0; }));
}

// With no channels this returns 0, which is not a valid index, so callers must check for an empty
// list first, as playsmp does.
int32_t tsnd::nextchannel() {
    if (chn.empty()) return 0;
    // Modulo the count: every channel takes its turn, whatever their number.
    const auto n = static_cast<int32_t>(chn.size());
    // The search starts after the last channel used. For example, with 4 channels and this_ = 3,
    // it tries 0, 1, 2, 3 in turn and ends back at 0 when all four are busy.
    const int32_t first = (this_ + 1) % n;
    this_ = first;
    while (chn_playing(chn[static_cast<size_t>(this_)].chn)) {
        this_ = (this_ + 1) % n;
        // Every channel is busy: the least recently chosen one is taken over.
        if (this_ == first) break;
    }
    return this_;
}

// In mode 1 the voice starts at platform volume 0 and c.vol starts at 0.01. Each upd then climbs
// towards v; with v = 1 the first update gives 0.01 + 0.99 × 0.0625 = 0.071875. Without a fade,
// the platform volume is v × master × sample volume, for example 1 × 0.5 × 1 = 0.5.
int32_t tsnd::playsmp(tsmp& smp, float rate, float v, int32_t mode, float pan, float depth) {
    if (!smp.smp || v == 0.0f || rate < minhz || rate > maxhz || chn.empty()) return 0;
    const int32_t i = nextchannel();
    tchn& c = chn[static_cast<size_t>(i)];
    c.mode = mode;
    c.fadespeed = 0.0625f;
    c.vol = mode == 1 ? 0.01f : v;
    c.smp = smp;
    c.flag = chnplaying;
    c.fadeto = v;
    // The sound is cued first, its volume, rate, pan and depth are set, and only then is it
    // resumed, so it never sounds with stale settings.
    snd_cue(smp.smp, c.chn);
    chn_volume(c.chn, mode == 1 ? 0.0f : v * vol * smp.vol);
    chn_rate(c.chn, rate);
    chn_pan(c.chn, pan);
    chn_depth(c.chn, depth);
    chn_resume(c.chn);
    // The index is written back so the caller can later pass it to playing(), fadeto() or stop().
    smp.chn = i;
    return 1;
}

// This works on idle channels too, but upd skips them, so it has no effect until a sound plays
// there. A target below 0.01 ends with the channel stopped.
void tsnd::fadeto(int32_t index, float target) {
    if (!valid(index)) return;
    tchn& c = chn[static_cast<size_t>(index)];
    c.mode = 1;
    c.fadeto = std::clamp(target, 0.0f, 1.0f);
}

// A voice is stopped by cueing the silent sample into it. Clearing smp means playing() no longer
// matches this channel.
void tsnd::stop(int32_t index) {
    if (!valid(index)) return;
    tchn& c = chn[static_cast<size_t>(index)];
    snd_cue(silent, c.chn);
    c.flag = 0;
    c.smp = tsmp();
}

void tsnd::stopall() {
    for (int32_t i = 0; i < static_cast<int32_t>(chn.size()); ++i) stop(i);
}

// Idle channels are left untouched; a later playsmp picks up the new master volume.
void tsnd::setglobalvol(float v) {
    vol = v;
    for (auto& c : chn) {
        if (c.flag & chnplaying) chn_volume(c.chn, v * c.vol * c.smp.vol);
    }
}

// Only c.vol changes. If the channel is fading, the fade carries on from this new value.
void tsnd::setvol(int32_t index, float v) {
    if (!valid(index)) return;
    tchn& c = chn[static_cast<size_t>(index)];
    if (!(c.flag & chnplaying)) return;
    c.vol = v;
    chn_volume(c.chn, vol * v * c.smp.vol);
}

// Each update a fade covers fadespeed of the remaining distance. From 1 towards 0 this gives
// 0.9375, then 0.8789, and so on, falling below 0.01 after 72 updates, about 7 s at ten updates a
// second. A fade towards a target of 0.01 or more never stops; the channel settles near the
// target.
void tsnd::upd() {
    for (int32_t i = 0; i < static_cast<int32_t>(chn.size()); ++i) {
        tchn& c = chn[static_cast<size_t>(i)];
        if (!(c.flag & chnplaying)) continue;
        if (c.mode == 1) {
            c.vol -= (c.vol - c.fadeto) * c.fadespeed;
            if (c.vol >= 0.01f) {
                chn_volume(c.chn, c.vol * vol * c.smp.vol);
            } else {
                stop(i);
                continue;
            }
        }
        // A finished voice is released only here, so its flag can stay set for up to one update
        // after the sound ends.
        if (!chn_playing(c.chn)) {
            c.flag = 0;
            c.smp = tsmp();
        }
    }
}

// The match is by sound, so another tsmp record holding the same sound also counts as playing on
// this channel.
bool tsnd::playing(int32_t index, const tsmp& smp) const {
    if (!valid(index) || !smp.smp) return false;
    const tchn& c = chn[static_cast<size_t>(index)];
    return (c.flag & chnplaying) && c.smp.smp == smp.smp;
}

namespace {

tsound loadsound(const std::string& path, int32_t flags) {
    // Without a pool, every call loads the file again.
    if (!sndpool) return snd_load(path, flags);
    return sndpool->load(path, flags);
}

}  // namespace

// The value follows the "path[, volume]" form. Without a volume, smp.vol keeps whatever it held
// before. smp.smp is replaced even when loading gives nothing.
void readsound(const std::string& value, tsmp& smp, int32_t flags) {
    loadingstep();
    std::string path = value;
    std::string volume;
    splitkey(path, volume, ",");
    smp.smp = loadsound(path, flags);
    if (!volume.empty()) smp.vol = readfloat(volume);
}

// New entries are appended; the list is not cleared first. The whole list advances the loading
// display by one step, not one step per sample.
void readsoundlist(const std::string& value, std::vector<tsmp>& list) {
    loadingstep();
    std::string rest = value;
    // Only bracketed groups are samples; an empty group still takes its place in the list,
    // so the samples after it keep the indexes their callers use.
    while (rest.find('[') != std::string::npos) {
        // Within a group, the part after the first comma is read as the volume. An empty path
        // leaves the entry with no sound.
        std::string path = nextquoted(rest, '[', ']');
        std::string more;
        splitkey(path, more, ",");
        tsmp s;
        std::string volume;
        splitkey(more, volume, ",");
        if (!path.empty()) s.smp = loadsound(path, 0);
        if (!more.empty()) s.vol = readfloat(more);
        list.push_back(s);
    }
}
