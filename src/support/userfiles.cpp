// Where the player's own files go: saves, the configuration file and screenshots.
#include "support/userfiles.hpp"

#include "platform/platform.hpp"

std::string userfolder;
std::string picturefolder;

namespace {

const std::string picturesub = "pictures/";  // in userfolder, without a pictures folder

std::string infolder(const std::string& folder, const std::string& name, bool make) {
    if (folder.empty()) return name;
    if (make) dir_make(folder);
    return folder + name;
}

}  // namespace

std::string userfile(const std::string& name, bool make) { return infolder(userfolder, name, make); }

std::string picturefile(const std::string& name, bool make) {
    // Never among the saves, where nobody looks for a picture.
    return infolder(picturefolder.empty() ? userfolder + picturesub : picturefolder, name, make);
}
