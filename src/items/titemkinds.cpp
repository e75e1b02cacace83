// The factory table: every item kind built into the game, in the order "new" tests them.
#include "items/titem.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemseed.hpp"
#include "items/titemtorch.hpp"
#include "items/titemtransform.hpp"

// Kinds whose classes are not built yet read as plain materials (base keys only).
std::vector<titemkind> builtinitemkinds() {
    std::vector<titemkind> k;
    k.push_back({"transform", [] { return std::make_shared<titemtransform>(); }});
    k.push_back({"food", [] { return std::make_shared<titemfood>(); }});
    k.push_back({"seed", [] { return std::make_shared<titemseed>(); }});
    k.push_back({"torch", [] { return std::make_shared<titemtorch>(); }});
    k.push_back({"clothing", [] { return std::make_shared<titemclothing>(); }});
    return k;
}
