// Each object kind's way to its settings in the definitions in force.
#include "objects/tobjdefs.hpp"

// Each accessor looks its part up through objdefs() on every call and keeps no copy, so a call
// made after renewobjdefs() reaches the new value.
std::vector<tobjref>& tobj::defs() { return objdefs().defs; }
std::vector<std::shared_ptr<ttreeobj>>& ttreeobj::treedefs() { return objdefs().trees; }
std::vector<tnpcref>& tnpcobj::npcdefs() { return objdefs().npcs; }

// initin of a kind writes into this shared part and every instance of the kind reads it, so a key
// set by several definitions of one kind keeps the value read last.
tbonfireobj::tkinddefs& tbonfireobj::cls() { return objdefs().bonfire; }
tinventoryobj::tkinddefs& tinventoryobj::cls() { return objdefs().inventory; }
tchestobj::tkinddefs& tchestobj::cls() { return objdefs().chest; }
tconstructionobj::tkinddefs& tconstructionobj::cls() { return objdefs().construction; }
tcornfieldobj::tkinddefs& tcornfieldobj::cls() { return objdefs().cornfield; }
temitterobj::tkinddefs& temitterobj::cls() { return objdefs().emitter; }
tfishbasketobj::tkinddefs& tfishbasketobj::cls() { return objdefs().fishbasket; }
tirrigationobj::tkinddefs& tirrigationobj::cls() { return objdefs().irrigation; }
tlightobj::tkinddefs& tlightobj::cls() { return objdefs().light; }
triverobj::tkinddefs& triverobj::cls() { return objdefs().river; }
ttaikodrumobj::tkinddefs& ttaikodrumobj::cls() { return objdefs().drum; }
ttentobj::tkinddefs& ttentobj::cls() { return objdefs().tent; }
ttreehouseobj::tkinddefs& ttreehouseobj::cls() { return objdefs().treehouse; }
ttreeobj::tkinddefs& ttreeobj::cls() { return objdefs().tree; }
tplayerobj::tkinddefs& tplayerobj::cls() { return objdefs().player; }
