// Commands of the installation tests: run through the shell, their output and exit code.
#pragma once

#include <filesystem>
#include <string>

struct trun {
    int code = -1;
    std::string out;  // stdout and stderr together
};

trun run(const std::string& command);
// The path in single quotes, for a command line.
std::string quoted(const std::filesystem::path& p);
bool hastool(const std::string& name);
