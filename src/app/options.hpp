// The game's command line: what a start asks for, read before any window opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/toptiontable.hpp"

struct toptions {
    bool help = false;     // --help: the usage on stdout
    bool version = false;  // --version: the build information on stdout
    std::string data;      // --data DIR: the game directory; "" finds it
    std::string lang;      // --lang NAME: the definition file lang/NAME.ini; "" the panel's choice
    int32_t display = 0;   // 0 as remembered, 1 --fullscreen, 2 --windowed
    int32_t size = 0;      // --size N: columns and rows of the first island; 0 the panel's
    bool seeded = false;   // --seed S given
    uint32_t seed = 0;     // seed of the first island
    bool autoplay = false; // --autoplay: the scripted castaway plays until the user takes over
};

// Reads the arguments after the program's name ("--name value" or "--name=value"); false
// with a one-line reason for an unknown option, a missing or bad value or a stray argument.
bool parseoptions(const std::vector<std::string>& args, toptions& out, std::string& error);
std::string usage();
std::string versiontext();

// The game directory: DIR of --data; else, the first that holds a definition file of
// share/sandreef beside the program's folder (installed), data beside it (a build in the
// checkout) and the working folder. "" with a one-line reason when there is none.
std::string findgamedir(const toptions& opts, const std::string& programpath, std::string& error);

// The program: reads the command line, answers --help and --version, finds the game
// directory and the user folders, then opens the backend (which may fail with a reason) and
// plays. Exit codes: 0 done, 1 no game directory or backend, 2 a bad command line (the usage
// goes to stderr). Nothing opens a window before the command line has been read.
int sandreef_cli(const std::string& programpath, const std::vector<std::string>& args,
                 const std::function<bool(std::string& error)>& openbackend);
