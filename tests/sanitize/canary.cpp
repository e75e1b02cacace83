// Faults the sanitizer build must stop on: one of each kind, chosen by the first argument.
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int* volatile dropped; // the leak's only reference, cleared before exit

[[gnu::noinline]] void leak() {
    dropped = new int[16];
    dropped = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    volatile int index = 4;
    volatile int big = INT_MAX;
    if (std::strcmp(mode, "overflow") == 0) {
        auto cells = std::make_unique<int[]>(4);
        std::printf("%d\n", cells[index]);
    } else if (std::strcmp(mode, "leak") == 0) {
        leak();
        return 0; // the report comes at exit
    } else if (std::strcmp(mode, "signed") == 0) {
        std::printf("%d\n", big + index);
    }
    std::puts("went on past the fault");
    return 0;
}
