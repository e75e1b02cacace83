// Where the player's own files go: saves, the configuration file and screenshots.
#pragma once

#include <string>

// The folder of saves and settings, with a trailing "/"; "" keeps them in the working folder
// (the simulation and tests). Set once at start-up; the game directory is never written.
extern std::string userfolder;
// Where screenshots go, with a trailing "/"; "" puts them in a "pictures" folder inside
// userfolder.
extern std::string picturefolder;

// The path of a user file. With make its folder is created first; a folder that cannot be
// made leaves the path as it is, so that writing there fails and says so.
std::string userfile(const std::string& name, bool make = false);
// The same for a screenshot.
std::string picturefile(const std::string& name, bool make = false);
