// The random generator every random decision of the game goes through.
#pragma once

#include <cstdint>
#include <memory>

// A small add-rotate generator. Its sequence is fixed: the same seed must give the same
// island and the same stored games, so never change the arithmetic.
class trnd {
public:
    trnd();                          // seeded with the millisecond clock (0 without a backend)
    explicit trnd(int32_t v);        // seeded with v
    virtual ~trnd() = default;

    uint32_t seed = 0;   // counts the draws since seeding; world generation stores it
    uint32_t n1 = 0, n2 = 0, n3 = 0;

    uint32_t rndnext();                 // one step; the result is the rotated mix
    void rndseed(int32_t v);            // restarts the sequence
    int32_t rndint(int32_t n);          // 0 to n - 1 (0 when n is 0, still one step)
    float rndfloat(float x);            // 0 to x inclusive
};

// A chance of `percent` percent: one draw below 100 of the global generator. Without a
// generator (a test's world) the draw counts as 0: a certain chance still comes true and an
// impossible one never does.
bool chance(int32_t percent);

// The generator functions as the rest of the game spells them.
inline uint32_t rndnext(trnd& r) { return r.rndnext(); }
inline void rndseed(trnd& r, int32_t v) { r.rndseed(v); }
inline int32_t rndint(trnd& r, int32_t n) { return r.rndint(n); }
inline float rndfloat(trnd& r, float x) { return r.rndfloat(x); }
inline uint32_t rndnext(const std::shared_ptr<trnd>& r) { return r->rndnext(); }
inline void rndseed(const std::shared_ptr<trnd>& r, int32_t v) { r->rndseed(v); }
inline int32_t rndint(const std::shared_ptr<trnd>& r, int32_t n) { return r->rndint(n); }
inline float rndfloat(const std::shared_ptr<trnd>& r, float x) { return r->rndfloat(x); }
