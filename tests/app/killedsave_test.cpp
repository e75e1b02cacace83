// A quick save killed part-way: whenever the process dies, the quick save on the disk is a
// whole one that loads, never a file cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/tmainapplet.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/savefixture.hpp"

namespace fs = std::filesystem;

namespace {

class QuickSaveKilled : public tsavefixture {
protected:
    // Two worlds that differ only in the castaway's thirst, saved by F5 as the player saves.
    static void quicksaveas(float thirst) {
        player->meter(tplayerobj::mthirst).pos = thirst;
        tmainapplet::quicksave();
    }

    // Half-written files of killed saves left in the folder; removed as they are counted.
    int32_t clearleftovers() const {
        int32_t n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(".quick.gam", 0) == 0) {
                fs::remove(e.path());
                ++n;
            }
        return n;
    }

    // A process that quick-saves the two worlds in turn until it is killed; it says once when
    // its first pair is on the disk, so that the kills fall into the saving itself.
    static pid_t saver(int ready) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        for (bool told = false;; told = true) {
            quicksaveas(50);
            quicksaveas(60);
            if (!told && ::write(ready, "x", 1) != 1) ::_exit(1);
        }
    }
};

}  // namespace

TEST_F(QuickSaveKilled, ThePreviousSaveAlwaysLoadsWhole) {
    island(40, 3);
    quicksaveas(50);
    const std::string first = content("quick.gam");
    const auto start = std::chrono::steady_clock::now();
    quicksaveas(60);
    const auto pair = (std::chrono::steady_clock::now() - start) * 2;
    const std::string second = content("quick.gam");
    ASSERT_NE(first, second);
    ASSERT_EQ(content("quick.gam.bak"), first);

    std::mt19937 random(28);
    const int32_t kills = 100;
    int32_t inwrite = 0;  // kills that left a half-written file behind
    for (int32_t k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = saver(ready[1]);
        ASSERT_GT(pid, 0);
        char told = 0;
        ASSERT_EQ(::read(ready[0], &told, 1), 1);
        std::uniform_int_distribution<int64_t> at(0, std::chrono::duration_cast<std::chrono::microseconds>(pair).count());
        std::this_thread::sleep_for(std::chrono::microseconds(at(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_TRUE(WIFSIGNALED(status));

        inwrite += clearleftovers() > 0;
        const std::string now = content("quick.gam"), kept = content("quick.gam.bak");
        // content() reads a missing file as "(none)", which is neither save.
        ASSERT_TRUE(now == first || now == second) << "quick.gam: " << now.substr(0, 6) << ", " << now.size() << " bytes";
        ASSERT_TRUE(kept == first || kept == second) << "quick.gam.bak: " << kept.substr(0, 6) << ", " << kept.size() << " bytes";
        ASSERT_EQ(game->loadfile("quick.gam"), 1);
    }
    // Kills that all fell between two saves would prove nothing.
    EXPECT_GT(inwrite, kills / 10);
}
