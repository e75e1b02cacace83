// Commands of the installation tests: run through the shell, their output and exit code.
#include "install/shell.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

trun run(const std::string& command) {
    trun r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

bool hastool(const std::string& name) { return run("command -v " + name).code == 0; }
