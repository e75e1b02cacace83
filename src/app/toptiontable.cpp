// A command line read through a table of its options.
#include "app/toptiontable.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/platform.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "world/tgame.hpp"

// A flag takes no value, so its setter is called with an empty string.
void toptiontable::flag(const std::string& name, const tset& set) { options.push_back({name, false, set}); }

// The bool is captured by reference, so it must outlive every parse of this table.
void toptiontable::flag(const std::string& name, bool& out) {
    flag(name, [&out](const std::string&, std::string&) {
        out = true;
        return true;
    });
}

void toptiontable::value(const std::string& name, const tset& set) { options.push_back({name, true, set}); }

void toptiontable::value(const std::string& name, std::string& out) {
    value(name, [&out](const std::string& v, std::string&) {
        out = v;
        return true;
    });
}

// The range is inclusive; on a bad text the error reads e.g. "--size abc is not a number in range"
// and set is not called.
void toptiontable::number(const std::string& name, int64_t lo, int64_t hi, const std::function<void(int64_t)>& set) {
    value(name, [name, lo, hi, set](const std::string& v, std::string& error) {
        int64_t n = 0;
        if (!readnumber(v, lo, hi, n)) {
            error = name + " " + v + " is not a number in range";
            return false;
        }
        set(n);
        return true;
    });
}

void toptiontable::help(bool& out) {
    flag("--help", out);
    flag("-h", out);
}

void toptiontable::data(std::string& out) { value("--data", out); }

void toptiontable::lang(std::string& out) {
    // Any slash or backslash is refused, so the name cannot reach outside lang/.
    value("--lang", [&out](const std::string& v, std::string& error) {
        if (v.find_first_of("/\\") != std::string::npos) {
            error = "--lang " + v + ": a language is named by its file in lang/, without a folder";
            return false;
        }
        out = v;
        return true;
    });
}

void toptiontable::size(int32_t& out, bool& given) {
    number("--size", tgame::mingrid, tgame::maxgrid, [&out, &given](int64_t n) {
        out = static_cast<int32_t>(n);
        given = true;
    });
}

void toptiontable::seed(uint32_t& out, bool& given) {
    // The full uint32_t range fits in int64_t, so 4294967295 passes and the cast loses nothing.
    number("--seed", 0, 4294967295LL, [&out, &given](int64_t n) {
        out = static_cast<uint32_t>(n);
        given = true;
    });
}

// The search is linear, so a name registered twice always resolves to its first entry.
const toptiontable::toption* toptiontable::find(const std::string& name) const {
    for (const toption& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

bool toptiontable::parse(const std::vector<std::string>& args, std::string& error) const {
    for (size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        const size_t eq = name.find('=');
        // Only arguments starting with "--" are split at their first '=', so "-h=1" is looked up
        // whole and found unknown.
        const bool inlinevalue = name.rfind("--", 0) == 0 && eq != std::string::npos;
        std::string value;
        if (inlinevalue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const toption* o = find(name);
        if (!o) {
            // The table has no positional arguments: anything that is not a known option is
            // refused.
            error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument " + name;
            return false;
        }
        if (!o->takesvalue && inlinevalue) {
            error = name + " takes no value";
            return false;
        }
        // The next argument is taken as the value even when it starts with '-', so "--lang --help"
        // sets the language to "--help". A trailing "--lang" or "--lang=" fails below.
        if (o->takesvalue && !inlinevalue && k + 1 < args.size()) value = args[++k];
        if (o->takesvalue && value.empty()) {
            error = name + " needs a value";
            return false;
        }
        if (!o->set(value, error)) return false;
    }
    return true;
}

std::string sizerange() { return std::to_string(tgame::mingrid) + " to " + std::to_string(tgame::maxgrid); }

bool readnumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    // The first character must be a digit or '-', so a leading space or '+' is refused, although
    // strtoll would accept them.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // errno catches overflow, and end must reach the terminator, so "12x" fails.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool isgamedir(const std::string& dir, std::string& error) {
    // The folder must have file_type 2, and lang/ must list at least one entry with an ini
    // extension in any case whose file_type is 1.
    if (file_type(dir) != 2) {
        error = "the game directory " + dir + " does not exist";
        return false;
    }
    for (const std::string& name : dir_list(dir + "/lang"))
        if (lowercase(fileext(name)) == "ini" && file_type(dir + "/lang/" + name) == 1) return true;
    error = "the game directory " + dir + " has no definition file (lang/*.ini)";
    return false;
}

std::string langfile(const std::string& dir, const std::string& name, std::string& error) {
    // The match ignores case, and the name is returned as listed, so --lang EN can find en.ini.
    // When nothing matches, an empty string comes back with the error set.
    for (const std::string& file : dir_list(dir + "/lang"))
        if (lowercase(file) == lowercase(name) + ".ini") return file;
    error = "--lang " + name + ": there is no lang/" + name + ".ini in " + dir;
    return std::string();
}
