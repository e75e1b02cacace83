// What the fuzz targets share: a scratch folder for the files the readers open, and inputs in two parts.
#include "fuzz/fuzzfiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/headless.hpp"
#include "platform/platform.hpp"

namespace {

// Shared memory when there is some: the files are written once per input, millions of times.
std::filesystem::path scratchroot() {
    // With an error code, a failing check reports false instead of throwing.
    std::error_code ec;
    // Shared memory is used only when it is a directory this process may write to; otherwise the
    // system's temporary folder is used.
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Named by process id so that parallel fuzzing jobs never write each other's files. The destructor
// uses an error code so that removal at exit cannot throw.
struct tscratch {
    std::filesystem::path dir;
    tscratch() {
        dir = scratchroot() / ("sandreef_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~tscratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::string& fuzzdir() {
    // Function-local static: the folder is made at the first call and removed when statics are
    // destroyed at exit.
    static const tscratch scratch;
    static const std::string path = scratch.dir.string();
    return path;
}

std::string fuzzfile(const std::string& name, std::string_view bytes) {
    const std::string path = fuzzdir() + "/" + name;
    // Truncating keeps a shorter input from leaving the tail of the one before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

tfuzzparts fuzzsplit(const uint8_t* data, size_t size) {
    // Fewer than four bytes give two empty parts.
    if (size < 4) return {};
    // Little-endian: 05 00 00 00 followed by 10 bytes cuts 5 and 5; a length of 1000 with 10 bytes
    // left cuts 10 and 0.
    const uint32_t n = data[0] | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
    const auto* rest = reinterpret_cast<const char*>(data + 4);
    const size_t left = size - 4;
    const size_t cut = std::min<size_t>(n, left);
    return {std::string_view(rest, cut), std::string_view(rest + cut, left - cut)};
}

void fuzzcheck(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "sandreef fuzz: %s\n", what);
    std::abort();
}

// The current directory is opened before chdir, so the destructor can return to it by descriptor.
tfuzzcwd::tfuzzcwd(const std::string& dir) : back(::open(".", O_RDONLY | O_DIRECTORY)) {
    fuzzcheck(back >= 0 && ::chdir(dir.c_str()) == 0, "the game directory cannot be entered");
}

tfuzzcwd::~tfuzzcwd() {
    // Every later input would run in the wrong directory, so a failed return stops the run.
    if (::fchdir(back) != 0) std::abort();
    ::close(back);
}

namespace {
theadless* backend = nullptr;  // the one fuzzplatform made last
}  // namespace

void fuzzplatform() {
    auto made = std::make_unique<theadless>();
    // The pointer is taken before the move, which leaves made empty; plat_set then owns the
    // backend.
    backend = made.get();
    plat_set(std::move(made));
}

void fuzzforgetdrawing() {
    if (backend) backend->draws.clear();
}
