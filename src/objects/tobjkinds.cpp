// The factory table: every object kind built into the game, in the order "new" tests them.
#include "creatures/tnpcastar.hpp"
#include "creatures/tnpcbird.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tcornfieldobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tfireobj.hpp"
#include "objects/tfishbasketobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tlootobj.hpp"
#include "objects/tobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/trockobj.hpp"
#include "objects/tsosobj.hpp"
#include "objects/ttaikodrumobj.hpp"
#include "objects/ttentobj.hpp"
#include "objects/ttreehouseobj.hpp"
#include "objects/ttreeobj.hpp"
#include "objects/twindmillobj.hpp"

// Builds the table anew on each call. Each entry pairs a kind name with a factory that returns a
// new, default-built object of that class as a shared pointer.
std::vector<tobjkind> builtinobjkinds() {
    std::vector<tobjkind> k;
    // A name need not match its class: "constructionsite" builds a tconstructionobj.
    k.push_back({"tree", [] { return std::make_shared<ttreeobj>(); }});
    k.push_back({"sos", [] { return std::make_shared<tsosobj>(); }});
    k.push_back({"rock", [] { return std::make_shared<trockobj>(); }});
    k.push_back({"taikodrum", [] { return std::make_shared<ttaikodrumobj>(); }});
    // "fire" and "bonfire" are separate kinds with separate classes. Only tbonfireobj has a
    // settings part in tobjdefs.
    k.push_back({"fire", [] { return std::make_shared<tfireobj>(); }});
    k.push_back({"bonfire", [] { return std::make_shared<tbonfireobj>(); }});
    k.push_back({"emitter", [] { return std::make_shared<temitterobj>(); }});
    k.push_back({"light", [] { return std::make_shared<tlightobj>(); }});
    k.push_back({"tent", [] { return std::make_shared<ttentobj>(); }});
    k.push_back({"treehouse", [] { return std::make_shared<ttreehouseobj>(); }});
    k.push_back({"windmill", [] { return std::make_shared<twindmillobj>(); }});
    k.push_back({"fishbasket", [] { return std::make_shared<tfishbasketobj>(); }});
    k.push_back({"constructionsite", [] { return std::make_shared<tconstructionobj>(); }});
    // River definitions are later picked out of tobj::defs() by their dynamic type
    // (triverobj::riverdefs), not by this name.
    k.push_back({"river", [] { return std::make_shared<triverobj>(); }});
    k.push_back({"irrigation", [] { return std::make_shared<tirrigationobj>(); }});
    k.push_back({"cornfield", [] { return std::make_shared<tcornfieldobj>(); }});
    k.push_back({"chest", [] { return std::make_shared<tchestobj>(); }});
    k.push_back({"loot", [] { return std::make_shared<tlootobj>(); }});
    k.push_back({"player", [] { return std::make_shared<tplayerobj>(); }});
    k.push_back({"npcbird", [] { return std::make_shared<tnpcbird>(); }});
    // Two names map to two different classes from the same header, tnpcastar and tnpcastar2.
    k.push_back({"npcastardist", [] { return std::make_shared<tnpcastar>(); }});
    k.push_back({"npcastarspeed", [] { return std::make_shared<tnpcastar2>(); }});
    // Returned by value, so a caller that adds to the table changes only its own copy.
    return k;
}
