// The desktop backend's pure helpers: key codes, Latin-1 texts and file dialog filters.
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/desktop_text.hpp"
#include "platform/keymap.hpp"
#include "platform/platform.hpp"

namespace {

// One table row: the SDL keycode (the symbol the layout puts on the key), the scancode (the
// physical key) and the virtual key code keymap_vk is expected to return, where 0 means the key
// has no mapping.
struct tkeycase {
    int32_t keycode;
    int32_t scancode;
    int32_t vk;
};

TEST(DesktopKeymap, TranslatesSdlKeysToVirtualKeys) {
    // Letters and digits come out as their uppercase ASCII values, and Return and keypad Enter
    // share 13. In the last rows the keycode disagrees with the US symbol of its scancode; there
    // the expected result follows the scancode: 0xF6 on the semicolon key gives 186, and '&' on
    // the 1 key gives '1'.
    const tkeycase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F4, SDL_SCANCODE_F4, 115},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163},
        {SDLK_LALT, SDL_SCANCODE_LALT, 164},
        {SDLK_RALT, SDL_SCANCODE_RALT, 165},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        // Other layouts: an accented letter on the semicolon key stays a punctuation key,
        // a symbol on a digit key still gives the digit, '&' never passes as Up (38).
        {0xF6, SDL_SCANCODE_SEMICOLON, 186},
        {'&', SDL_SCANCODE_1, '1'},
        {0xE9, SDL_SCANCODE_Q, 'Q'},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    // The table has no names, so each failure prints the keycode to show which row broke.
    for (const auto& c : cases)
        EXPECT_EQ(keymap_vk(c.keycode, c.scancode), c.vk) << "keycode " << c.keycode;
}

// Left and right modifiers fold to one code per pair: shift 160/161 to 16, ctrl 162/163 to 17, alt
// 164/165 to 18. Any other code, such as 'X', passes through unchanged.
TEST(DesktopKeymap, SidedModifiersHaveGenericCodes) {
    EXPECT_EQ(keymap_generic(160), 16);
    EXPECT_EQ(keymap_generic(163), 17);
    EXPECT_EQ(keymap_generic(165), 18);
    EXPECT_EQ(keymap_generic('X'), 'X');
}

// The string holds each byte from 1 to 255 in order, with 0 left out. Converting it to UTF-8 and
// back must rebuild it byte for byte. For example, 0xE4 becomes the two bytes C3 A4.
TEST(DesktopText, Latin1SurvivesTheTripThroughUtf8) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string u = latin1_to_utf8(all);
    EXPECT_EQ(latin1_to_utf8("\xe4"), "\xc3\xa4");
    EXPECT_EQ(utf8_to_latin1(u), all);
}

// Each sequence that is malformed or above 0xFF turns into a single '?', and decoding carries on
// with the next byte. So "a€b" yields "a?b", not one '?' per byte.
TEST(DesktopText, Utf8BeyondLatin1AndBrokenBytesBecomeQuestionMarks) {
    EXPECT_EQ(utf8_to_latin1("a\xe2\x82\xac" "b"), "a?b");      // euro sign
    EXPECT_EQ(utf8_to_latin1("\xf0\x9f\x98\x80"), "?");          // four-byte sequence
    EXPECT_EQ(utf8_to_latin1("x\xc3"), "x?");                    // cut short
    EXPECT_EQ(utf8_to_latin1("\xa4z"), "?z");                    // stray continuation byte
    // utf8_codes decodes code points instead: 'A' is 65, é is 0xE9, and the three-byte euro sign
    // is 0x20AC.
    EXPECT_EQ(utf8_codes("A\xc3\xa9\xe2\x82\xac"), (std::vector<int32_t>{65, 0xE9, 0x20AC}));
}

// Text before the colon is the description, and the list after it is split on commas, semicolons
// or spaces, with "*." and "." prefixes removed. With no colon, the whole string is both the name
// and the extension list. "*" and "*.*" both become anyfile, and an empty filter gives nothing.
TEST(DesktopText, FileFiltersGiveADescriptionAndBareExtensions) {
    struct tcase {
        const char* filter;
        const char* name;
        std::vector<std::string> exts;
    } cases[] = {
        {"Saved games:gam", "Saved games", {"gam"}},
        {"Pictures:png,jpg", "Pictures", {"png", "jpg"}},
        {"gam,sav", "gam,sav", {"gam", "sav"}},
        {"Any: *.gam ; .bak", "Any", {"gam", "bak"}},
        {"", "", {}},
        {"All files:*", "All files", {anyfile}},
        {"Everything:*.*", "Everything", {anyfile}},
    };
    for (const auto& c : cases) {
        tfilefilter f = parse_filefilter(c.filter);
        EXPECT_EQ(f.name, c.name) << c.filter;
        EXPECT_EQ(f.exts, c.exts) << c.filter;
    }
}

// parse_filefilters splits on '|' and keeps order. It drops the empty entry between "||" and
// "Nothing:", which has no extension. filefiltername adds "(*.ext, ...)" to the name but leaves an
// anyfile filter bare.
TEST(DesktopText, FiltersJoinedByABarKeepTheirOrderAndShowTheirPatterns) {
    struct tcase {
        const char* filters;
        std::vector<std::string> shown;
    } cases[] = {
        {"Saved games:gam|All files:*", {"Saved games (*.gam)", "All files"}},
        {"Saved games:gam", {"Saved games (*.gam)"}},
        {"Pictures:png,jpg||Nothing:", {"Pictures (*.png, *.jpg)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        for (const auto& f : parse_filefilters(c.filters)) shown.push_back(filefiltername(f));
        EXPECT_EQ(shown, c.shown) << c.filters;
    }
}

}  // namespace
