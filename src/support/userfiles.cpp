// Where the player's own files go: saves, the configuration file and screenshots.
#include "support/userfiles.hpp"

#include "platform/platform.hpp"

std::string userfolder;
std::string picturefolder;

namespace {

std::string infolder(const std::string& folder, const std::string& name, bool make) {
    if (folder.empty()) return name;
    if (make) dir_make(folder);
    return folder + name;
}

}  // namespace

std::string userfile(const std::string& name, bool make) { return infolder(userfolder, name, make); }

std::string picturefile(const std::string& name, bool make) {
    return picturefolder.empty() ? userfile(name, make) : infolder(picturefolder, name, make);
}
