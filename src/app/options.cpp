// The game's command line: what a start asks for, read before any window opens.
#include "app/options.hpp"

#include <iostream>

#include "app/buildinfo.hpp"
#include "app/config.hpp"
#include "app/startup.hpp"
#include "platform/platform.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/userfiles.hpp"

namespace {

// Wraps isgamedir and drops its reason, so that findgamedir can try several folders in turn and
// report one message of its own when none of them holds a definition file.
bool hasdefinitions(const std::string& dir) {
    std::string error;
    return isgamedir(dir, error);
}

}  // namespace

bool parseoptions(const std::vector<std::string>& args, toptions& out, std::string& error) {
    bool sized = false;
    toptiontable table;
    table.help(out.help);
    table.flag("--version", out.version);
    table.data(out.data);
    table.lang(out.lang);
    // One handler per display flag, both writing out.display: 1 for --fullscreen, 2 for
    // --windowed. Repeating the same flag is accepted. For "--windowed --fullscreen" the first
    // sets 2, the second finds 2 != 1 and fails with the reason.
    for (const int32_t display : {1, 2}) {
        table.flag(display == 1 ? "--fullscreen" : "--windowed", [&out, display](const std::string&, std::string& why) {
            if (out.display && out.display != display) {
                why = "--fullscreen and --windowed exclude each other";
                return false;
            }
            out.display = display;
            return true;
        });
    }
    table.size(out.size, sized);
    table.seed(out.seed, out.seeded);
    table.flag("--autoplay", out.autoplay);
    return table.parse(args, error);
}

// The --size line takes its range from sizerange(), so the help text follows whatever limits that
// function reports.
std::string usage() {
    return "usage: sandreef [--data DIR] [--lang NAME] [--fullscreen | --windowed] [--size N] [--seed S] [--autoplay]\n"
           "       sandreef --help | --version\n"
           "  --data DIR    the game directory (default: the installed one, else ./data beside\n"
           "                the build, else the working folder)\n"
           "  --lang NAME   the language of this run: the definition file lang/NAME.ini\n"
           "  --fullscreen  start covering the whole monitor (F11 or Alt+Enter switches)\n"
           "  --windowed    start in a window\n"
           "  --size N      columns and rows of the first island, " + sizerange() + "\n"
           "  --seed S      seed of the first island, 0 to 4294967295\n"
           "  --autoplay    the scripted castaway plays the first island; any key or click\n"
           "                gives the castaway back to you\n"
           "  --help        this text\n"
           "  --version     the version and build\n"
           "Saved games and settings live in $XDG_DATA_HOME/sandreef (~/.local/share/sandreef);\n"
           "pictures taken with F12 go to the pictures folder.\n";
}

// The "built" line appears only when buildinfo has a non-empty build time.
std::string versiontext() {
    std::string text = buildtitle() + "\n";
    const std::string built = buildinfo("build time");
    if (!built.empty()) text += "built " + built + "\n";
    return text;
}

std::string findgamedir(const toptions& opts, const std::string& programpath, std::string& error) {
    // A folder named with --data is checked alone; when it fails, isgamedir's reason is the error
    // and no other folder is tried.
    if (!opts.data.empty()) return isgamedir(opts.data, error) ? opts.data : std::string();
    // The program's folder's parent: the prefix it was installed to, or the checkout.
    const std::string top = file_folder(file_folder(file_path(programpath)));
    // When top is the root, the base is emptied so the candidates read "/share/sandreef" and
    // "/data" rather than starting with a double slash.
    const std::string base = top == "/" ? std::string() : top;
    const std::string candidates[] = {base + "/share/sandreef", base + "/data", "."};
    for (const std::string& dir : candidates)
        if (hasdefinitions(dir)) return dir;
    error = "no game directory with a definition file (lang/*.ini) in " + candidates[0] + ", " + candidates[1] +
            " or the working folder; name one with --data DIR";
    return std::string();
}

// Help and version are answered before the game directory is looked up, so they work without any
// data installed. Bad options and an unknown language return 2 and print the usage.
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
    // The language name is resolved against dir before the working folder changes, and opts.lang
    // then holds the file that langfile returned instead of the bare name.
    if (!opts.lang.empty()) {
        const std::string file = langfile(dir, opts.lang, error);
        if (file.empty()) {
            std::cerr << "sandreef: " << error << '\n' << usage();
            return 2;
        }
        opts.lang = file;
    }
    // From here on the game directory is the working folder, so definition files can be opened by
    // paths relative to it.
    if (!dir_change(dir)) {
        std::cerr << "sandreef: cannot enter the game directory " << dir << '\n';
        return 1;
    }
    userfolder = sys_userfolder("sandreef");
    picturefolder = sys_picturesfolder();
    // A missing home folder is only warned about; the game still runs.
    if (userfolder.empty())
        std::cerr << "sandreef: no home folder is known: games and settings go to the working folder\n";
    if (!openbackend(error)) {
        std::cerr << "sandreef: " << error << '\n';
        return 1;
    }
    // Files are carried over only after the user folder is known and the backend is open; the
    // number of files carried over is ignored.
    carryover();
    return sandreef_main(programpath, opts);
}
