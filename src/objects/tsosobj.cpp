// The rescue sign.
#include "objects/tsosobj.hpp"

#include "objects/tobjtools.hpp"
#include "support/reader.hpp"

// Sort order 1, unlike the 6 used by rocks, tents and drums.
tsosobj::tsosobj() { sortorder = 1; }
tsosobj::~tsosobj() = default;

void tsosobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") tex = loadpicture(value);
    else if (key == "center") centrepicture(tex, value);
    else if (key == "rot") rot = readfloat(value);
}

tobjref tsosobj::newinstance() const { return std::make_shared<tsosobj>(); }

// The picture and rotation come only from a sign definition; otherwise the defaults stay.
void tsosobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                       int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tsosobj>(def)) {
        tex = d->tex;
        rot = d->rot;
    }
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void tsosobj::draw() { drawshaded(*this, tex, 0, false, rot); }
