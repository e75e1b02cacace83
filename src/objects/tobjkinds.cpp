// The factory table: every object kind built into the game, in the order "new" tests them.
#include "creatures/tnpcastar.hpp"
#include "creatures/tnpcbird.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/trockobj.hpp"

std::vector<tobjkind> builtinobjkinds() {
    std::vector<tobjkind> k;
    k.push_back({"rock", [] { return std::make_shared<trockobj>(); }});
    k.push_back({"light", [] { return std::make_shared<tlightobj>(); }});
    k.push_back({"river", [] { return std::make_shared<triverobj>(); }});
    k.push_back({"player", [] { return std::make_shared<tplayerobj>(); }});
    k.push_back({"npcbird", [] { return std::make_shared<tnpcbird>(); }});
    k.push_back({"npcastardist", [] { return std::make_shared<tnpcastar>(); }});
    k.push_back({"npcastarspeed", [] { return std::make_shared<tnpcastar2>(); }});
    return k;
}
