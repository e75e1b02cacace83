// The factory table: every item kind built into the game, in the order "new" tests them.
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemhammer.hpp"
#include "items/titemseed.hpp"
#include "items/titemtools.hpp"
#include "items/titemtorch.hpp"
#include "items/titemtransform.hpp"

// Kinds whose classes are not built yet read as plain materials (base keys only).
std::vector<titemkind> builtinitemkinds() {
    std::vector<titemkind> k;
    k.push_back({"hand", [] { return std::make_shared<titemhand>(); }});
    k.push_back({"axe", [] { return std::make_shared<titemaxe>(); }});
    k.push_back({"hammer", [] { return std::make_shared<titemhammer>(); }});
    k.push_back({"fishingrod", [] { return std::make_shared<titemfishing>(); }});
    k.push_back({"demolish", [] { return std::make_shared<titemdemolish>(); }});
    k.push_back({"weapon", [] { return std::make_shared<titemweapon>(); }});
    k.push_back({"buildingsmooth", [] { return std::make_shared<titembuildingsmooth>(); }});
    k.push_back({"buildingbonfire", [] { return std::make_shared<titembuildingbonfire>(); }});
    k.push_back({"building", [] { return std::make_shared<titembuilding>(); }});
    k.push_back({"transform", [] { return std::make_shared<titemtransform>(); }});
    k.push_back({"food", [] { return std::make_shared<titemfood>(); }});
    k.push_back({"seed", [] { return std::make_shared<titemseed>(); }});
    k.push_back({"torch", [] { return std::make_shared<titemtorch>(); }});
    k.push_back({"clothing", [] { return std::make_shared<titemclothing>(); }});
    return k;
}
