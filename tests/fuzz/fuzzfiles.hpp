// What the fuzz targets share: a scratch folder for the files the readers open, and inputs in two parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// This process's scratch folder (made at the first call, removed at exit): the readers open
// files by path, so every input is written to a file there first.
const std::string& fuzzdir();
// Writes the bytes to the file `name` of the scratch folder; its path.
std::string fuzzfile(const std::string& name, std::string_view bytes);

// An input that stands for two files: a 32-bit little-endian length, then that many bytes
// of the first file (fewer when the input ends first), then the second file. A mutated length
// only moves the cut, so every input is two files.
struct tfuzzparts {
    std::string_view first, second;
};
tfuzzparts fuzzsplit(const uint8_t* data, size_t size);

// A broken promise of a reader that no sanitizer sees: says what and stops the run, so that
// libFuzzer keeps the input as a crash.
void fuzzcheck(bool ok, const char* what);

// The working directory is `dir` while it lives, then the one before again.
class tfuzzcwd {
public:
    explicit tfuzzcwd(const std::string& dir);
    ~tfuzzcwd();
    tfuzzcwd(const tfuzzcwd&) = delete;
    tfuzzcwd& operator=(const tfuzzcwd&) = delete;

private:
    int back = -1;  // the directory to return to, held open
};

// A fresh headless backend: nothing one input made (gadgets, timers, channels) reaches the next.
void fuzzplatform();
// The headless backend records every drawing call: a target that keeps one backend for the
// whole run forgets each input's drawing, or the record grows for as long as it runs.
void fuzzforgetdrawing();
