// The castaway's movement states: walking, seated, swimming, sleeping and dead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/stream.hpp"
#include "support/timganim.hpp"

// One state object per kind is made while the definition file is read, in the definition
// castaway's `playerstates` in the fixed order walk, sit, swim, sleep, dead; every castaway
// runs its own copies (`clone`). Every operation acts on the global `player`.
//
// Contract (the base versions do what is said here):
// - `initin(key, value)`: the state's definition lines. Base: "file" loads the body animation.
// - `set()`: the state becomes the current one: `start()`, then `reset()`.
// - `start()`: what entering the state does beyond its countdown (sounds, the world's tick
//   rate). A state restored from a saved game only starts, so its loaded countdown stays.
//   Base: nothing.
// - `reset()`: the state is asked for again while current; restarts its countdown. Base:
//   nothing.
// - `updtkey(dx, dy)`: once a tick with the step the held movement keys ask for. Base: nothing.
// - `updt()`: once a tick while the player lives. Base: nothing.
// - `draw(x, y)`: the body at screen point (x, y). Base: lit by the daylight and the tile.
// - `load`/`save`: the state's own data. Base: nothing.
class tplayerstate {
public:
    tplayerstate();
    virtual ~tplayerstate();

    timganim2 img;  // the body animation

    virtual void initin(const std::string& key, const std::string& value);
    // A copy with the definition's settings and its own countdown.
    virtual std::shared_ptr<tplayerstate> clone() const = 0;
    void set();
    virtual void start();
    virtual void reset();
    virtual void load(const tstreamref& s);
    virtual void save(const tstreamref& s);
    // Moves the player by (dx, dy), at most 8 units; turn nonzero also faces that way. 1 when
    // the step was taken, 0 when the tile ahead refuses it. Deep water and the shore switch
    // between walking and swimming on the way.
    int32_t move(float dx, float dy, int32_t turn);
    virtual void updtkey(float dx, float dy);
    virtual void updt();
    virtual void draw(float x, float y);

protected:
    void shadowdraw(float x, float y);  // the shadow the daylight casts, then the body
    void basedraw(float x, float y);
};

class tstatewalk final : public tplayerstate {
public:
    static constexpr int32_t sitdelay = 96;  // ticks of standing still on a warm tile

    int32_t stillframe = 0;  // frame shown while standing
    int32_t time = 0;        // countdown before sitting down

    std::shared_ptr<tplayerstate> clone() const override { return std::make_shared<tstatewalk>(*this); }
    void initin(const std::string& key, const std::string& value) override;
    void start() override;
    void reset() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updtkey(float dx, float dy) override;
    void updt() override;
    void draw(float x, float y) override;
};

class tstatesit final : public tplayerstate {
public:
    static constexpr int32_t sleepdelay = 96;  // ticks of sitting tired before falling asleep

    int32_t time = 0;  // countdown to falling asleep

    std::shared_ptr<tplayerstate> clone() const override { return std::make_shared<tstatesit>(*this); }
    void reset() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updtkey(float dx, float dy) override;
    void updt() override;
    void draw(float x, float y) override;
};

class tstateswim final : public tplayerstate {
public:
    int32_t stillframe = 0;

    std::shared_ptr<tplayerstate> clone() const override { return std::make_shared<tstateswim>(*this); }
    void initin(const std::string& key, const std::string& value) override;
    void start() override;
    void updtkey(float dx, float dy) override;
    void updt() override;
};

// Sleeping runs the world at the fast tick rate.
class tstatesleep final : public tplayerstate {
public:
    std::shared_ptr<tplayerstate> clone() const override { return std::make_shared<tstatesleep>(*this); }
    void start() override;
    void updtkey(float dx, float dy) override;
    void updt() override;
};

class tstatedead final : public tplayerstate {
public:
    std::shared_ptr<tplayerstate> clone() const override { return std::make_shared<tstatedead>(*this); }
    void start() override;
};
