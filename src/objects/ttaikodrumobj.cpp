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

timage ttaikodrumobj::tex;
tsmp ttaikodrumobj::drumsound;
int32_t ttaikodrumobj::stickitem = 0;
int32_t ttaikodrumobj::duration = 0;
std::string ttaikodrumobj::msgsticks;
std::string ttaikodrumobj::actiontext;

ttaikodrumobj::ttaikodrumobj() { sortorder = 6; }
ttaikodrumobj::~ttaikodrumobj() = default;

void ttaikodrumobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") tex = loadpicture(value);
    else if (key == "duration") duration = readminutes(value);
    else if (key == "item") stickitem = readint(value);
    else if (key == "sound") readsound(value, drumsound, 0);
    else if (key == "msgsticks") msgsticks = readtext(value);
    else if (key == "actiontext") actiontext = readtext(value);
}

tobjref ttaikodrumobj::newinstance() const { return std::make_shared<ttaikodrumobj>(); }

int32_t ttaikodrumobj::toggle(const tobjref& user) {
    if (!user || !player || user.get() != player.get() || !game) return 0;
    if (!player->inventory || !player->inventory->find(stickitem)) {
        if (game->msg) game->msg->set(msgsticks, "", 0, 0, 0, 1);
        return 1;
    }
    player->meter(tplayerobj::mhealth).pos += drumhealth;
    if (snd) snd->playsmp(drumsound, 1.0f, 1.0f);
    if (game->wait) game->wait->start(duration, actiontext, nullptr);
    return 1;
}

void ttaikodrumobj::draw() { drawshaded(*this, tex, 0, true); }
