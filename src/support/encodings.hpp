// Compact binary encodings shared by the save file and the configuration file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/stream.hpp"

// var: the unsigned 32-bit pattern in 7-bit groups, lowest first, bit 7 = more follows.
void writevint(tstream& s, int32_t n);
int32_t readvint(tstream& s);
// zvar: n >= 0 as var(2n), n < 0 as var(2|n| + 1).
void writesvint(tstream& s, int32_t n);
int32_t readsvint(tstream& s);
// f24: the float's upper 24 bits (bits 16-31 as a short, then bits 8-15); the low 8 are lost.
void writef24(tstream& s, float x);
float readf24(tstream& s);
// vstr: var length, then one byte per character.
void writevstr(tstream& s, const std::string& text);
std::string readvstr(tstream& s);

// The same on a shared stream; a null stream writes nothing and reads 0 or "".
void writevint(const tstreamref& s, int32_t n);
int32_t readvint(const tstreamref& s);
void writesvint(const tstreamref& s, int32_t n);
int32_t readsvint(const tstreamref& s);
void writef24(const tstreamref& s, float x);
float readf24(const tstreamref& s);
void writevstr(const tstreamref& s, const std::string& text);
std::string readvstr(const tstreamref& s);

// Whole-field checks for stored settings: a field is applied only when all of its bytes are
// there. A field cut short moves the stream to its end, so nothing after it is read either.
bool wholevints(const tstreamref& s, int64_t n);  // the next n var numbers
bool wholebytes(const tstreamref& s, int64_t n);  // the next n bytes
bool wholevstr(const tstreamref& s);              // the next vstr

// What a loader of stored settings found in its field: every value applied as stored, a
// damaged value refused or brought into range, or the field cut short by the stream's end.
enum : int32_t { load_cut = -1, load_refused = 0, load_applied = 1 };
