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

    // Posts a message; the same text arriving a third time in a row is dropped.
    static void create(const std::string& text);
    static void updt();
    static void draw();
    static void clear();  // drops every message (a new world)
};

// Tells the player how something went: the status message of msgkey as a quick message.
// Without a status display (tests, tools) the key itself is posted; a status display that
// lacks the text posts nothing.
void showquickmsg(const std::string& msgkey);
// Key of the last report (for the status of a test or a debugger).
extern std::string lastquickmsg;
