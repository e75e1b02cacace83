// The factory table: every item kind built into the game, in the order "new" tests them.
#include "items/titem.hpp"

// The tools, food, torches, clothing, seeds and building plans join this table as their
// classes are built; until then their definitions read as plain materials (base keys only).
std::vector<titemkind> builtinitemkinds() { return {}; }
