// Test fixture for the mode stack, the timed wait and the hover box: a headless canvas of
// 800 x 600, a world holding a mode stack with a play mode, and a font of plain glyphs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/support_fixture.hpp"
#include "environment/tmsg.hpp"
#include "items/tmeth.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"
#include "world/tgame.hpp"

class tmodesfixture : public tsupportfixture {
protected:
    void SetUp() override {
        tsupportfixture::SetUp();
        setcanvas(800, 600);
        oldtextheight = textheight;
        textheight = 20;
        input = std::make_shared<tevs>();
        keybind = std::make_shared<tkeybind>();
        for (const int32_t k : {37, 39, 13}) keybind->add(k, k);
        game = std::make_shared<tgame>();
        game->meth = std::make_shared<tmeth>();
        game->meth->add(tmethfn(&playkey), tmethfn(), tmethfn(), tmethfn());
        playkeys = 0;
    }
    void TearDown() override {
        tmsg::modes = {};
        game = nullptr;
        textheight = oldtextheight;
        tsupportfixture::TearDown();
    }
    // A font whose glyphs "a" to "z" are blank pictures `glyphw` wide and 10 high.
    static void plainfont(int32_t glyphw) {
        font = std::make_shared<pngfont>();
        for (int32_t c = 'a'; c <= 'z'; ++c) font->img[static_cast<size_t>(c)] = img_create(glyphw, 10, 1, 0);
    }
    // The drawing calls of one kind recorded so far.
    std::vector<tdrawrecord> recorded(tdrawop op) {
        std::vector<tdrawrecord> out;
        for (const auto& d : hl().draws) {
            if (d.op == op) out.push_back(d);
        }
        return out;
    }
    void hit(int32_t key) {
        input->key = key;
        game->meth->updkey();
        input->key = 0;
    }
    tmeth& meth() { return *game->meth; }

    static void playkey() { ++playkeys; }
    static inline int32_t playkeys = 0;  // key hits the play mode received
    int32_t oldtextheight = 0;
};
