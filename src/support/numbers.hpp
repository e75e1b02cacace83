// Small integer and float helpers: wrapping, ping-pong waves, angles and number texts.
#pragma once

#include <cstdint>
#include <string>

int32_t hibit(uint32_t v);                // index of the highest set bit; -1 for 0
float fsqrt(float x);
float fwrap(float a, float b);            // into 0..b; a negative exact multiple gives b
int32_t iwrap(int32_t a, int32_t b);      // a mod b, never negative; 0 when b is 0
int32_t isign(int32_t a);                 // -1 below 0, else 1
uint32_t ipingpong(uint32_t a, uint32_t b);  // triangle wave 0..b..0 with period 2b
float fpingpong(float a, float b);
float angleto(float a, float b);          // roughly atan2(a, b) in degrees, exact at 45s
std::string fstr(float x, int32_t n);     // x with n decimals, cut rather than rounded
