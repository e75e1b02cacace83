// A small world for tests: solid-colour biome pictures, masks and a definition text.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "app/tcontrol.hpp"
#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "support/tev.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

// A placed object that counts the world's calls.
class tcountobj final : public tobj {
public:
    int32_t updts = 0, updss = 0;
    tobjref newinstance() const override { return std::make_shared<tcountobj>(); }
    void updt() override { ++updts; }
    void upds() override { ++updss; }
};

class tworldtest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sandreef_world_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        plat_set(std::make_unique<theadless>());
        rnd = std::make_shared<trnd>(0);
        sintab = std::make_shared<tsinf>(10);
        game = std::make_shared<tgame>();
        ttiletex::list().clear();
        tbiome::list().clear();
        tobj::defs().clear();
        tobj::defaultbiomes = 0;
        tobj::defaultwaterlevel = 0;
        static bool registered = false;
        if (!registered) {
            tobj::addkind("counter", [] { return std::make_shared<tcountobj>(); });
            registered = true;
        }
    }

    void TearDown() override {
        game.reset();
        control.reset();
        snd.reset();
        input.reset();
        cam.reset();
        std::filesystem::remove_all(dir);
    }

    // A 64 x 64 picture of one colour; with a corner list, opaque only in the quadrants of
    // the corners that are set (corner 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left).
    std::string picture(const std::string& name, int r, int g, int b,
                        std::array<int, 4> quadrants = {1, 1, 1, 1}) {
        timage img = img_create(64, 64, 1, 0);
        tpixmap p = img_lock(img, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* px = p.pixels + y * p.pitch + x * 4;
                px[0] = uint8_t(r), px[1] = uint8_t(g), px[2] = uint8_t(b);
                int corner = (x < 32 ? 1 : 0) + (y >= 32 ? 2 : 0);
                px[3] = quadrants[size_t(corner)] ? 255 : 0;
            }
        img_unlock(img, 0);
        std::string path = (dir / name).string();
        EXPECT_TRUE(img_savepng(img, 0, path));
        return path;
    }

    std::string mask(const std::string& name, std::array<int, 4> link, const std::string& extra = "") {
        std::string s = "transitionfile=\"" + picture(name, 0, 0, 0, link) + "\"\nlink=";
        for (int k = 0; k < 4; ++k) s += std::to_string(link[size_t(k)]) + (k < 3 ? "," : "\n");
        return s + extra;
    }

    // The first n of up to eight biomes (biome 0 watered) and their masks. The small set has
    // a side mask, a full "first" mask and a side "post" mask; the full set has the five
    // corner patterns of a real island, the first of them "first", and a "post" corner.
    std::string biomes(int n, bool fullmasks = false) {
        std::string s = "[biomes]\n";
        for (int i = 0; i < n; ++i) {
            s += "biomefile=\"" + picture("b" + std::to_string(i) + ".png", 30 * i, 200 - 20 * i, 100) + "\"\n";
            s += "speed=" + std::to_string(40 + 20 * i) + "\n";
            s += "temperature=" + std::to_string(10 * i) + "\n";
            if (i == 0) s += "watered=1\n";
        }
        s += "[biometransitions]\n";
        if (!fullmasks) {
            s += mask("m0.png", {0, 1, 0, 1});
            s += mask("m1.png", {1, 1, 1, 1}, "first\n");
            s += mask("m2.png", {0, 1, 0, 1}, "post\n");
        } else {
            s += mask("corner.png", {0, 1, 0, 0}, "first=1\n");
            s += mask("edge.png", {1, 1, 0, 0});
            s += mask("side.png", {0, 1, 0, 1});
            s += mask("three.png", {1, 1, 0, 1});
            s += mask("diagonal.png", {0, 1, 1, 0});
            s += mask("post.png", {0, 0, 1, 0}, "post=1\n");
        }
        return s;
    }

    static tstreamref text(const std::string& s) { return tstream::frommemory(s); }

    void loadtiles(int n, bool fullmasks = false) { ttileobj::init(text(biomes(n, fullmasks))); }

    // A flat grid layout and the given size.
    void grid(int w, int h) {
        game->szx = 64;
        game->szy = 64;
        game->setgridsize(w, h);
    }

    // The player stand-in: an object with the player's id on the bucket tile.
    tobjref putplayer(int c, int r) {
        auto p = std::make_shared<tcountobj>();
        p->id = obj_player;
        p->ox = c;
        p->oy = r;
        game->bucket.o.push_back(p);
        return p;
    }

    std::shared_ptr<tcountobj> putcounter(int c, int r) {
        auto o = std::make_shared<tcountobj>();
        o->copyfrom(nullptr, game->g[c][r], c, r, 0);
        return o;
    }
};
