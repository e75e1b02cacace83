// Definition-file reading: lines, sections and the shared value readers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/stream.hpp"

// Next non-empty, non-comment line with its comment cut off and trailing blanks removed;
// "" at the end of the stream.
std::string readline(const tstreamref& s, char comment = ';');
// Seeks the section's header from the start of the stream; 1 when found.
int32_t findsection(const tstreamref& s, const std::string& name, int32_t rewind = 1);
// Splits line at the first sep: line keeps the trimmed key, value receives the trimmed rest.
void splitkey(std::string& line, std::string& value, const std::string& sep,
              const std::string& comment = "");
// The next piece between open and close, removed (with what precedes it) from text.
std::string nextquoted(std::string& text, char open, char close);

// The section reading loop: calls fn(lower-cased key, value) for every line of the section,
// in file order. Returns 0 when the section is missing.
int32_t readsection(const tstreamref& s, const std::string& name,
                    const std::function<void(const std::string& key, const std::string& value)>& fn);

// One line on stderr about an entry of the definition file that the game skips, naming the
// file, the section and the line's key and value: "sandreef: lang/english.ini [items] id = 300:
// <what>".
void defwarning(const tstreamref& s, const std::string& section, const std::string& key,
                const std::string& value, const std::string& what);

// Value readers.
std::string readtext(const std::string& value);  // between the first pair of quotes, else all
void readtext2(const std::string& value, std::string& first, std::string& second);
int32_t readint(const std::string& value);       // decimal, %binary, $hex; 0 when unreadable
float readfloat(const std::string& value);       // as atof
// A number of minutes as ticks (12 a minute), held within the int32 range however large.
int32_t readminutes(const std::string& value);
// A length of time in hours (fractions too) as ticks (720 an hour), held within 0 and the int32
// range; 0 for a value that is no number.
int32_t readhours(const std::string& value);
int32_t readbool(const std::string& value);      // "true" in any case, or a nonzero integer
int32_t binmask(const std::string& value);       // 0110 -> 6, -11 -> -3
void readpair(const std::string& value, std::string& first, std::string& second);
void readintlist(const std::string& value, std::vector<int32_t>& list);  // appends
std::string lowercase(const std::string& s);     // ASCII letters only; other bytes unchanged
