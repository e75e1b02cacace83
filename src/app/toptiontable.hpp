// A command line read through a table of its options: the game and the simulation share the
// options they both have, and with them how a value is written, checked and refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The options of one program. A value follows its option as the next argument or after "=";
// a switch takes none. Both programs refuse the same way: an unknown option, a stray
// argument, a missing, empty or bad value, each with a one-line reason.
class toptiontable {
public:
    // What an option does with its value ("" for a switch); false with the reason.
    using tset = std::function<bool(const std::string& value, std::string& error)>;

    void flag(const std::string& name, const tset& set);   // "--name"; "--name=v" is refused
    void flag(const std::string& name, bool& out);         // a switch that sets out
    void value(const std::string& name, const tset& set);  // "--name v" or "--name=v"
    void value(const std::string& name, std::string& out); // a value kept as written
    // A whole number within [lo, hi]; anything else is "--name V is not a number in range".
    void number(const std::string& name, int64_t lo, int64_t hi, const std::function<void(int64_t)>& set);

    // The options both programs have, with the same limits and the same checks.
    void help(bool& out);                  // --help and -h
    void data(std::string& out);           // --data DIR
    void lang(std::string& out);           // --lang NAME: a file of lang/, named without a folder
    void size(int32_t& out, bool& given);  // --size N: an island of tgame's sizes
    void seed(uint32_t& out, bool& given); // --seed S: any 32-bit seed

    // Reads the arguments after the program's name, in order; false with the reason at the
    // first that is refused.
    bool parse(const std::vector<std::string>& args, std::string& error) const;

private:
    struct toption {
        std::string name;
        bool takesvalue = false;
        tset set;
    };
    std::vector<toption> options;

    const toption* find(const std::string& name) const;
};

// The sizes --size takes, as the usage texts say them: "40 to 1000".
std::string sizerange();
// A whole decimal number within [lo, hi]; false for anything else.
bool readnumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out);
// Whether dir is a game directory: a folder holding a definition file lang/*.ini; false with
// the reason.
bool isgamedir(const std::string& dir, std::string& error);
// The definition file a --lang NAME means in the game directory dir, found without regard to
// case; "" with the reason when there is none.
std::string langfile(const std::string& dir, const std::string& name, std::string& error);
