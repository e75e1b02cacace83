// The message box: lines of text over a row of buttons, chosen by keys or the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"

// While open the box is the world's top mode: it takes the key hits (updkey), follows the
// pointer each tick (updtkey) and draws itself over the world (draw). The box itself only
// keeps `open`; the world's mode stack joins in through `modes`.
class tmsg {
public:
    tmsg();
    virtual ~tmsg() = default;

    float x = 0, y = 0;              // top-left in interface coordinates
    int32_t w = 500, h = 200;
    std::vector<std::string> txt;    // text lines
    std::vector<std::string> buts;   // button captions
    std::vector<int32_t> butx;       // x of each button inside the box
    int32_t butw = 0;                // button width
    int32_t buton = 0;               // selected button
    int32_t butover = 0;             // 1 + button under the pointer, 0 none
    int32_t open = 0;                // the box is showing
    int32_t confirm = 0;             // button 1 also runs onconfirm
    std::function<void()> onconfirm; // the action waiting for the player's yes

    // How the box joins the world's mode stack. Left empty, the box only tracks `open`.
    struct tmodes {
        std::function<bool()> ontop;             // a message box is the top mode
        std::function<void(tmsg&)> push;         // push the box's mode
        std::function<void()> pop;               // remove the top mode
    };
    static tmodes modes;

    void initin(const std::string& key, const std::string& value);  // "general" lines
    void reset();  // size and centre on the canvas
    // The interface size the box is drawn at: the player's, or smaller where the box would
    // not fit the canvas at it.
    float scale() const;
    // Shows text ("|" between lines) with buttons ("|" between captions). With messages
    // switched off (and no force), or with a box already open, or with quick set, the text
    // becomes a quick message instead.
    void set(const std::string& text, const std::string& buttons, int32_t sound,
             int32_t confirmflag, int32_t force, int32_t quick);
    int32_t updkey();   // the chosen button (from 1) when the box closes, else 0
    void updtkey();     // the button under the pointer becomes the selected one
    void draw();
    void close();

private:
    bool ontop() const;
    void drawbox();
};

// Splits text at every "|".
std::vector<std::string> splitbars(const std::string& text);
