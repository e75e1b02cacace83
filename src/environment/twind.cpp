// The wind's swings between random targets.
#include "environment/twind.hpp"

#include <cmath>

#include "support/globals.hpp"
#include "support/trnd.hpp"

void twind::reset(float s, float r, float m) {
    speed = s;
    reach = r;
    maximum = m;
    maximum2 = 2 * m;
    swing(target());
}

// With rnd, the target is uniform in -maximum..maximum; for example, maximum 10 and a draw of 13
// gives 3. Without rnd, the target is always 0.
float twind::target() const { return (rnd ? rnd->rndfloat(maximum2) : maximum) - maximum; }

void twind::swing(float from) {
    strt = from;
    ends = target();
    delta = ends - strt;
    delta2 = std::abs(delta) * 0.5f;
    // The kick of reach towards the target is needed because the first phase multiplies wind -
    // strt; starting at exactly strt, the wind would never move.
    wind = strt + reach * static_cast<float>((delta > 0) - (delta < 0));
}

void twind::updt() {
    if (std::abs(wind - strt) < delta2) {
        wind += speed * (wind - strt);
        return;
    }
    wind -= (wind - ends) * speed;
    if (std::abs(ends - wind) < reach) swing(ends);
}
