// The signal drum: drumming and drawing.
#include "objects/ttaikodrumobj.hpp"

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "items/twait.hpp"
#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"


ttaikodrumobj::ttaikodrumobj() { sortorder = 6; }
ttaikodrumobj::~ttaikodrumobj() = default;

// Every key writes the class-wide part, so a drum object holds no settings of its own. Unknown
// keys are ignored.
void ttaikodrumobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") cls().tex = loadpicture(value);
    else if (key == "duration") cls().duration = readminutes(value);
    else if (key == "item") cls().stickitem = readint(value);
    else if (key == "sound") readsound(value, cls().drumsound, 0);
    else if (key == "msgsticks") cls().msgsticks = readtext(value);
    else if (key == "actiontext") cls().actiontext = readtext(value);
}

tobjref ttaikodrumobj::newinstance() const { return std::make_shared<ttaikodrumobj>(); }

// Returns 0, with no message, for any user but the castaway. Otherwise it returns 1 whether or not
// drumming happens, so the use counts as handled.
int32_t ttaikodrumobj::toggle(const tobjref& user) {
    if (!user || !player || user.get() != player.get() || !game) return 0;
    if (!player->inventory || !player->inventory->find(cls().stickitem)) {
        if (game->msg) game->msg->set(cls().msgsticks, "", 0, 0, 0, 1);
        return 1;
    }
    // The health, 10 per drumming, goes straight onto the meter's pos before the sound and the
    // wait. Each of those is skipped when its system is absent.
    player->meter(tplayerobj::mhealth).pos += drumhealth;
    if (snd) snd->playsmp(cls().drumsound, 1.0f, 1.0f);
    if (game->wait) game->wait->start(cls().duration, cls().actiontext, nullptr);
    return 1;
}

void ttaikodrumobj::draw() { drawshaded(*this, cls().tex, 0, true); }
