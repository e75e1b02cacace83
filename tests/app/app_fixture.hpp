// Test fixture for the application shell and its gadgets: a headless backend, a scratch
// game directory as the working directory, and the globals put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"

class tappfixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    theadless& hl() { return *backend; }
    // Writes a file below the scratch directory (directories are created).
    void writefile(const std::string& path, const std::string& text) const;
    bool exists(const std::string& path) const { return std::filesystem::exists(dir / path); }
    // The main window and its canvas as start-up builds them.
    void buildmain();
    // A key or mouse event on the canvas.
    tevent oncanvas(int32_t kind, int32_t data, int32_t x = 0, int32_t y = 0) const;

    theadless* backend = nullptr;
    std::filesystem::path dir;
    std::filesystem::path oldcwd;
};
