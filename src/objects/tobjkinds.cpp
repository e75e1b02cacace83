// The factory table: every object kind built into the game, in the order "new" tests them.
#include "objects/tobj.hpp"

std::vector<tobjkind> builtinobjkinds() {
    std::vector<tobjkind> k;
    return k;
}
