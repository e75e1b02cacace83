// The Sounds switch silences the message box's sound and the failure sound too.
#include <gtest/gtest.h>

#include <functional>

#include "app/tcontrol.hpp"
#include "fixtures/appfixture.hpp"
#include "environment/tenvdefs.hpp"
#include "environment/tmsg.hpp"
#include "environment/tsnd.hpp"

using SoundSwitch = tappfixture;

// Each case runs twice, with the switch off and then on. The switch value also serves as the
// expected number of playing sounds, so the check below is 0 when off and 1 when on.
TEST_F(SoundSwitch, MessageAndFailureSoundsFollowIt) {
    tsound raw = snd_sample(11025, 11025, 0);
    raw->raw8.assign(11025, 200);
    tsmp beep;
    beep.smp = snd_load(raw, 0);
    ASSERT_TRUE(beep.smp);
    // Both menu sound slots hold the same loaded beep, so the result does not depend on which slot
    // a message box draws from.
    envdefs().menusounds = {beep, beep};
    snd = std::make_shared<tsnd>();
    snd->init(4);
    tmsg box;
    struct tcase {
        const char* what;
        std::function<void()> play;
    };
    // The message box and the quick message call set with the same text and differ only in its
    // last two arguments. The failure sound is played directly.
    const tcase cases[] = {
        {"the failure sound", [] { playfailure(); }},
        {"a message box", [&] { box.set("Hello", "OK", 1, 0, 1, 0); }},
        {"a quick message", [&] { box.set("Hello", "OK", 1, 0, 0, 1); }},
    };
    for (const tcase& c : cases) {
        for (const int32_t on : {0, 1}) {
            // Stopping every sound first means count() sees only what this one play started.
            snd->stopall();
            settings.soundson = on;
            c.play();
            EXPECT_EQ(snd->count(), on) << c.what << " with sounds " << (on ? "on" : "off");
        }
    }
}
