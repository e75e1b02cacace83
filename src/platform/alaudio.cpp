// Sound output through OpenAL: devices by name, one AL source per channel, music fed as it plays.
#include "platform/alaudio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/oggdecoder.hpp"

namespace {

const std::string defaultdriver = "directsound";  // the name the game prefers: the system default
const std::string nulldriver = "null";

// An open device with its one context. Buffers remember the device they live on, so a
// sound uploaded before a device switch is uploaded again afterwards.
struct tdevice {
    ALCdevice* dev = nullptr;
    ALCcontext* ctx = nullptr;
    bool alive = true;

    bool current() const {
        return alive && (alcGetCurrentContext() == ctx || alcMakeContextCurrent(ctx) == ALC_TRUE);
    }
};

// The backend record kept in a sound's `backend` field.
struct talbuffer {
    std::shared_ptr<tdevice> owner;
    ALuint id = 0;

    ~talbuffer() { release(); }
    void release() {
        if (id && owner && owner->current()) alDeleteBuffers(1, &id);
        id = 0;
    }
};

std::vector<std::string> splitlist(const ALCchar* list) {
    std::vector<std::string> names;
    if (!list) return names;
    while (*list) {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

std::vector<std::string> devicenames() {
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
        return splitlist(alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER));
    }
    return splitlist(alcGetString(nullptr, ALC_DEVICE_SPECIFIER));
}

std::shared_ptr<tdevice> opendevice(const std::string& name) {
    ALCdevice* dev = alcOpenDevice(name == defaultdriver ? nullptr : name.c_str());
    if (!dev) return nullptr;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || alcMakeContextCurrent(ctx) != ALC_TRUE) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    auto d = std::make_shared<tdevice>();
    d->dev = dev;
    d->ctx = ctx;
    return d;
}

ALenum alformat(int32_t channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// An encoded sound playing on a channel: a few short buffers that take turns, each filled
// with the next block of samples once the source has played it. A quarter second each, so
// the queue holds a second: the channel update (ten times a second) refills it in time.
struct tfeed {
    static constexpr size_t buffercount = 4;
    static constexpr int32_t blocksperbuffer = 4;  // a buffer is rate / blocksperbuffer frames

    tsound snd;
    toggdecoder decoder;
    std::array<ALuint, buffercount> buffers{};
    std::vector<int16_t> block;
    bool ended = false;    // the decoder has nothing more to give
    bool started = false;  // resumed: a source that ran dry is started again

    explicit tfeed(const tsound& s) : snd(s), decoder(s->encoded) {
        block.resize(static_cast<size_t>(std::max(1, s->rate / blocksperbuffer) * s->channels));
    }

    // Decodes the next block into the buffer; false at the end of the sound. A looping sound
    // starts over at its end.
    bool fill(ALuint buffer) {
        size_t have = 0;
        bool rewound = false;
        while (!ended && have < block.size()) {
            const int64_t n = decoder.read(block.data() + have, block.size() - have);
            if (n > 0) {
                have += static_cast<size_t>(n);
                rewound = false;
            } else if (n == 0 && snd->loop && !rewound && decoder.rewind()) {
                rewound = true;  // an empty stream must not loop forever
            } else {
                ended = true;
            }
        }
        if (have == 0) return false;
        const auto bytes = static_cast<ALsizei>(have * sizeof(int16_t));
        alBufferData(buffer, alformat(snd->channels), block.data(), bytes, snd->rate);
        return true;
    }
};

}  // namespace

// A channel's settings outlive device switches; its source is re-made on the new device.
struct tchan {
    tsound snd;      // what is cued (keeps its buffer alive while attached)
    ALuint source = 0;
    float volume = 1, pan = 0, depth = 0, rate = 1;
    std::unique_ptr<tfeed> feed;  // while an encoded sound is cued
};

struct talaudio::tstate {
    std::shared_ptr<tdevice> device;  // null while silent
    std::string name = nulldriver;
    std::vector<tchan> channels;
    std::vector<std::weak_ptr<talbuffer>> buffers;  // every upload, to free them with the device

    bool ready() const { return device && device->current(); }
    tchan* chan(tchannel c) {
        if (c <= 0 || c > static_cast<tchannel>(channels.size())) return nullptr;
        return &channels[static_cast<size_t>(c - 1)];
    }
    void makesource(tchan& ch);
    void place(const tchan& ch);
    ALuint upload(const tsound& s);
    void startfeed(tchan& ch);
    void refeed(tchan& ch);
    void detach(tchan& ch);
    void closedevice();
};

void talaudio::tstate::place(const tchan& ch) {
    if (!ch.source || !ready()) return;
    // A fixed distance in front of the listener, turned towards the side by pan, so small pans
    // stay small; distance never attenuates because rolloff is off.
    const float p = std::clamp(ch.pan, -1.0f, 1.0f);
    const float d = std::clamp(ch.depth, -1.0f, 1.0f);
    alSource3f(ch.source, AL_POSITION, p, 0.0f, d - std::sqrt(std::max(0.0f, 1.0f - p * p)));
    alSourcef(ch.source, AL_GAIN, std::max(0.0f, ch.volume));
    alSourcef(ch.source, AL_PITCH, std::max(0.001f, ch.rate));
}

void talaudio::tstate::makesource(tchan& ch) {
    ch.source = 0;
    if (!ready()) return;
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    // Out of voices: the channel stays silent rather than failing the game.
    if (alGetError() != AL_NO_ERROR) return;
    ch.source = id;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    place(ch);
}

ALuint talaudio::tstate::upload(const tsound& s) {
    if (!s || s->pcm.empty() || (s->channels != 1 && s->channels != 2) || s->rate <= 0) return 0;
    auto rec = std::static_pointer_cast<talbuffer>(s->backend);
    if (rec && rec->id && rec->owner == device) return rec->id;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto bytes = static_cast<ALsizei>(s->pcm.size() * sizeof(int16_t));
    alBufferData(id, alformat(s->channels), s->pcm.data(), bytes, s->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    rec = std::make_shared<talbuffer>();
    rec->owner = device;
    rec->id = id;
    s->backend = rec;
    buffers.push_back(rec);
    return id;
}

void talaudio::tstate::startfeed(tchan& ch) {
    auto feed = std::make_unique<tfeed>(ch.snd);
    if (!feed->decoder.ok()) return;
    alGetError();
    alGenBuffers(static_cast<ALsizei>(feed->buffers.size()), feed->buffers.data());
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(ch.source, AL_LOOPING, AL_FALSE);  // a looping sound loops in its decoder
    alSourceRewind(ch.source);
    for (const ALuint b : feed->buffers)
        if (feed->fill(b)) alSourceQueueBuffers(ch.source, 1, &b);
    ch.feed = std::move(feed);
}

// Played buffers go back into the queue with the next samples. A source that ran dry while
// the game was busy (a long island generation) goes on where it stopped.
void talaudio::tstate::refeed(tchan& ch) {
    if (!ch.feed || !ch.source || !ready()) return;
    ALint played = 0;
    alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played) {
        ALuint b = 0;
        alSourceUnqueueBuffers(ch.source, 1, &b);
        if (ch.feed->fill(b)) alSourceQueueBuffers(ch.source, 1, &b);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
    alGetSourcei(ch.source, AL_BUFFERS_QUEUED, &queued);
    if (ch.feed->started && state == AL_STOPPED && queued > 0) alSourcePlay(ch.source);
}

void talaudio::tstate::detach(tchan& ch) {
    if (ch.source && ready()) {
        alSourceStop(ch.source);
        alSourcei(ch.source, AL_BUFFER, 0);
        if (ch.feed) alDeleteBuffers(static_cast<ALsizei>(ch.feed->buffers.size()), ch.feed->buffers.data());
    }
    ch.feed.reset();
    ch.snd.reset();
}

void talaudio::tstate::closedevice() {
    if (!device) return;
    if (ready()) {
        for (tchan& ch : channels) {
            detach(ch);
            if (ch.source) alDeleteSources(1, &ch.source);
            ch.source = 0;
        }
        for (const auto& weak : buffers) {
            if (const auto rec = weak.lock()) rec->release();
        }
    }
    buffers.clear();
    device->alive = false;
    if (alcGetCurrentContext() == device->ctx) alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->ctx);
    alcCloseDevice(device->dev);
    device.reset();
    name = nulldriver;
}

talaudio::talaudio() : st(std::make_unique<tstate>()) {
    st->device = opendevice(defaultdriver);
    if (st->device) st->name = defaultdriver;
}

talaudio::~talaudio() { st->closedevice(); }

std::vector<std::string> talaudio::snd_drivers() {
    std::vector<std::string> names = devicenames();
    if (!names.empty()) names.insert(names.begin(), defaultdriver);
    names.push_back(nulldriver);
    return names;
}

int32_t talaudio::snd_driver(const std::string& name) {
    if (name == st->name) return 1;
    if (name == nulldriver) {
        st->closedevice();
        return 1;
    }
    const std::string wanted = name.empty() ? defaultdriver : name;
    // Open the new device before letting go of the old one, so a failure changes nothing;
    // some systems allow one handle per device, so try once more with the old one closed.
    std::shared_ptr<tdevice> next = opendevice(wanted);
    if (!next && st->device) {
        const std::string old = st->name;
        st->closedevice();
        next = opendevice(wanted);
        if (!next) {
            st->device = opendevice(old);
            if (st->device) st->name = old;
            for (tchan& ch : st->channels) st->makesource(ch);
            return 0;
        }
    }
    if (!next) return 0;
    st->closedevice();
    st->device = next;
    st->device->current();
    st->name = wanted;
    for (tchan& ch : st->channels) st->makesource(ch);
    return 1;
}

tchannel talaudio::snd_channel() {
    st->channels.emplace_back();
    st->makesource(st->channels.back());
    return static_cast<tchannel>(st->channels.size());
}

void talaudio::snd_cue(const tsound& s, tchannel c) {
    tchan* ch = st->chan(c);
    if (!ch) return;
    st->detach(*ch);
    ch->snd = s;
    if (!ch->source || !st->ready() || !s) return;
    if (s->encoded) {
        st->startfeed(*ch);
        return;
    }
    const ALuint buffer = st->upload(s);
    if (!buffer) return;
    alSourcei(ch->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(ch->source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(ch->source);
}

void talaudio::chn_volume(tchannel c, float v) {
    if (tchan* ch = st->chan(c)) {
        ch->volume = v;
        st->place(*ch);
    }
}

void talaudio::chn_pan(tchannel c, float p) {
    if (tchan* ch = st->chan(c)) {
        ch->pan = p;
        st->place(*ch);
    }
}

void talaudio::chn_depth(tchannel c, float d) {
    if (tchan* ch = st->chan(c)) {
        ch->depth = d;
        st->place(*ch);
    }
}

void talaudio::chn_rate(tchannel c, float r) {
    if (tchan* ch = st->chan(c)) {
        ch->rate = r;
        st->place(*ch);
    }
}

// Starts a cued sound or continues a paused one; a sound that already ended stays ended.
void talaudio::chn_resume(tchannel c) {
    tchan* ch = st->chan(c);
    if (!ch || !ch->source || !ch->snd || !st->ready()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    if (state != AL_INITIAL && state != AL_PAUSED) return;
    alSourcePlay(ch->source);
    if (ch->feed) ch->feed->started = true;
}

void talaudio::chn_stop(tchannel c) {
    if (tchan* ch = st->chan(c)) st->detach(*ch);
}

// The channel update asks this of every playing channel ten times a second: an encoded
// sound's queue is topped up here.
int32_t talaudio::chn_playing(tchannel c) {
    tchan* ch = st->chan(c);
    if (!ch || !ch->source || !ch->snd || !st->ready()) return 0;
    st->refeed(*ch);
    ALint state = AL_STOPPED;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING ? 1 : 0;
}

const std::string& talaudio::drivername() const { return st->name; }
