// Quick messages: small boxes that slide in at the bottom right, stack upwards and slide out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The list is class-wide: any part of the game may post a message without holding the line.
// The world calls updt once per frame and draw after its heads-up display.
class tquickmsg {
public:
    virtual ~tquickmsg() = default;

    int32_t x = 0, y = 0, w = 0;  // canvas pixels
    std::string txt;
    std::vector<std::string> lines;  // txt broken to fit the canvas

    int32_t height() const;  // the box's, in canvas pixels

    static constexpr int32_t timen = 60;     // frames the oldest message stays once in place
    static std::vector<tquickmsg> quickmsgs; // oldest first
    static int32_t quickwait;                // countdown before the oldest slides out
    static constexpr int32_t hintquiet = 60; // frames (three seconds) before a hint repeats
    static int32_t frames;                   // frames counted by updt

    // Posts a message; the same text arriving a third time in a row is dropped.
    static void create(const std::string& text);
    // A hint of why a key did nothing: posted unless the same text was posted as a hint within
    // the last `hintquiet` frames, so a key held down or hit again does not flood the line.
    static void hint(const std::string& text);
    static void updt();
    static void draw();
    static void clear();  // drops every message (a new world)
};

// Tells the player how something went: the status message of msgkey as a quick message.
// Without a status display (tests, tools) the key itself is posted; a status display that
// lacks the text posts nothing.
void showquickmsg(const std::string& msgkey);
// The same as a hint (tquickmsg::hint), "@1" and "@2" of the text replaced by what and where.
void showhint(const std::string& msgkey, const std::string& what = std::string(),
              const std::string& where = std::string());
// Key of the last report (for the status of a test or a debugger).
extern std::string lastquickmsg;
