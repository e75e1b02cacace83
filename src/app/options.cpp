// The game's command line: what a start asks for, read before any window opens.
#include "app/options.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "app/buildinfo.hpp"
#include "app/config.hpp"
#include "app/startup.hpp"
#include "platform/platform.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/userfiles.hpp"

namespace {

bool takesvalue(const std::string& name) {
    return name == "--data" || name == "--lang" || name == "--size" || name == "--seed";
}

// One option with its value; false with the reason.
bool setoption(const std::string& name, const std::string& value, toptions& out, std::string& error) {
    int64_t n = 0;
    if (value.empty()) {
        error = name + " needs a value";
    } else if (name == "--data") {
        out.data = value;
        return true;
    } else if (name == "--lang") {
        if (value.find_first_of("/\\") == std::string::npos) {
            out.lang = value;
            return true;
        }
        error = "--lang " + value + ": a language is named by its file in lang/, without a folder";
    } else if (name == "--size" && readnumber(value, toptions::minsize, toptions::maxsize, n)) {
        out.size = static_cast<int32_t>(n);
        return true;
    } else if (name == "--seed" && readnumber(value, 0, 4294967295LL, n)) {
        out.seed = static_cast<uint32_t>(n);
        out.seeded = true;
        return true;
    } else {
        error = name + " " + value + " is not a number in range";
    }
    return false;
}

bool hasdefinitions(const std::string& dir) {
    for (const std::string& name : dir_list(dir + "/lang"))
        if (lowercase(fileext(name)) == "ini" && file_type(dir + "/lang/" + name) == 1) return true;
    return false;
}

// The definition file a --lang NAME means, found without regard to case; "" when none.
std::string langfile(const std::string& dir, const std::string& name) {
    for (const std::string& file : dir_list(dir + "/lang"))
        if (lowercase(file) == lowercase(name) + ".ini") return file;
    return std::string();
}

}  // namespace

bool readnumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseoptions(const std::vector<std::string>& args, toptions& out, std::string& error) {
    for (size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        const size_t eq = name.find('=');
        const bool inline_value = name.rfind("--", 0) == 0 && eq != std::string::npos;
        std::string value;
        if (inline_value) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h" || name == "--version" || name == "--fullscreen" ||
            name == "--windowed" || name == "--autoplay") {
            if (inline_value) {
                error = name + " takes no value";
                return false;
            }
            if (name == "--help" || name == "-h") out.help = true;
            if (name == "--version") out.version = true;
            if (name == "--autoplay") out.autoplay = true;
            if (name == "--fullscreen" || name == "--windowed") {
                const int32_t want = name == "--fullscreen" ? 1 : 2;
                if (out.display && out.display != want) {
                    error = "--fullscreen and --windowed exclude each other";
                    return false;
                }
                out.display = want;
            }
            continue;
        }
        if (!takesvalue(name)) {
            error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument " + name;
            return false;
        }
        if (!inline_value) {
            if (k + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++k];
        }
        if (!setoption(name, value, out, error)) return false;
    }
    return true;
}

std::string usage() {
    return "usage: sandreef [--data DIR] [--lang NAME] [--fullscreen | --windowed] [--size N] [--seed S] [--autoplay]\n"
           "       sandreef --help | --version\n"
           "  --data DIR    the game directory (default: the installed one, else ./data beside\n"
           "                the build, else the working folder)\n"
           "  --lang NAME   the language of this run: the definition file lang/NAME.ini\n"
           "  --fullscreen  start covering the whole monitor (F11 or Alt+Enter switches)\n"
           "  --windowed    start in a window\n"
           "  --size N      columns and rows of the first island, 40 to 1000\n"
           "  --seed S      seed of the first island, 0 to 4294967295\n"
           "  --autoplay    the scripted castaway plays the first island; any key or click\n"
           "                gives the castaway back to you\n"
           "  --help        this text\n"
           "  --version     the version and build\n"
           "Saved games and settings live in $XDG_DATA_HOME/sandreef (~/.local/share/sandreef);\n"
           "pictures taken with F12 go to the pictures folder.\n";
}

std::string versiontext() {
    std::string text = buildtitle() + "\n";
    const std::string built = buildinfo("build time");
    if (!built.empty()) text += "built " + built + "\n";
    return text;
}

std::string findgamedir(const toptions& opts, const std::string& programpath, std::string& error) {
    if (!opts.data.empty()) {
        if (file_type(opts.data) != 2) {
            error = "the game directory " + opts.data + " does not exist";
        } else if (!hasdefinitions(opts.data)) {
            error = "the game directory " + opts.data + " has no definition file (lang/*.ini)";
        } else {
            return opts.data;
        }
        return std::string();
    }
    // The program's folder's parent: the prefix it was installed to, or the checkout.
    const std::string top = file_folder(file_folder(file_path(programpath)));
    const std::string base = top == "/" ? std::string() : top;
    const std::string candidates[] = {base + "/share/sandreef", base + "/data", "."};
    for (const std::string& dir : candidates)
        if (hasdefinitions(dir)) return dir;
    error = "no game directory with a definition file (lang/*.ini) in " + candidates[0] + ", " + candidates[1] +
            " or the working folder; name one with --data DIR";
    return std::string();
}

int sandreef_cli(const std::string& programpath, const std::vector<std::string>& args,
                 const std::function<bool(std::string& error)>& openbackend) {
    toptions opts;
    std::string error;
    if (!parseoptions(args, opts, error)) {
        std::cerr << "sandreef: " << error << '\n' << usage();
        return 2;
    }
    if (opts.help) {
        std::cout << usage();
        return 0;
    }
    if (opts.version) {
        std::cout << versiontext();
        return 0;
    }
    const std::string dir = findgamedir(opts, programpath, error);
    if (dir.empty()) {
        std::cerr << "sandreef: " << error << '\n';
        return 1;
    }
    if (!opts.lang.empty()) {
        const std::string file = langfile(dir, opts.lang);
        if (file.empty()) {
            std::cerr << "sandreef: --lang " << opts.lang << ": there is no lang/" << opts.lang << ".ini in "
                      << dir << '\n'
                      << usage();
            return 2;
        }
        opts.lang = file;
    }
    if (!dir_change(dir)) {
        std::cerr << "sandreef: cannot enter the game directory " << dir << '\n';
        return 1;
    }
    userfolder = sys_userfolder("sandreef");
    picturefolder = sys_picturesfolder();
    if (userfolder.empty())
        std::cerr << "sandreef: no home folder is known: games and settings go to the working folder\n";
    if (!openbackend(error)) {
        std::cerr << "sandreef: " << error << '\n';
        return 1;
    }
    carryover();
    return sandreef_main(programpath, opts);
}
