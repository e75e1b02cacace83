// The desktop backend: OpenGL drawing, OpenAL sound, an SDL main window and GTK 3 gadgets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

// The desktop backend, or null with a one-line reason (no display, no OpenGL).
std::unique_ptr<tplatform> desktop_create(int argc, char** argv, std::string& error);

// Measuring aids for benchmarks; they act on the active backend when it is the desktop's
// and its main window is open, and do nothing otherwise.
int64_t desktop_drawcalls();        // batches sent to the card so far; -1: no working layer
void desktop_flush();               // sends the queued batch to the card now
void desktop_finish();              // waits until the card has drawn everything sent
void desktop_driverdraws(bool on);  // off: batches are built, the driver is not asked to draw
