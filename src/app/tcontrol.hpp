// The options panel: game commands, switches and settings in a tool window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

class twin;
class tbut;
class tpan;
class tslide;
class tfeld;
class tcombo;

enum : int32_t {
    but_new = 1,
    but_load = 2,
    but_save = 3,
    but_quit = 4,
    but_messages = 5,
    but_autosave = 6,
    but_sounds = 7,
};
constexpr int32_t titlesz = 100;      // height of the title picture
constexpr float maxuisize = 1.5f;     // interface scale range above 0.5

struct tcfgreport;

// Built hidden at start-up, shown and hidden from the canvas with Escape or F4. A new sound
// driver is switched to at once, and so is a new language: the panel, the status texts and
// the running game with every item, object and message (see rereaddefinitions). The panel
// is the one writer of the settings record (`settings`); the game reads the record, never a
// widget.
class tcontrol {
public:
    tcontrol();  // builds the window and every gadget
    virtual ~tcontrol();

    std::shared_ptr<twin> w;          // the panel window
    std::shared_ptr<tbut> but;        // every button
    std::shared_ptr<tpan> title;      // title picture
    std::shared_ptr<tslide> volsld;
    std::shared_ptr<tfeld> gridx, gridy;
    std::shared_ptr<tslide> treesld, animalsld, rangesld, uisld;
    tgadget langlab = 0;
    std::shared_ptr<tcombo> langcombo;
    std::vector<std::string> langfiles;  // file behind each language item, same order
    tgadget soundlab = 0;
    std::shared_ptr<tcombo> soundcombo;
    // Captions beside the island size fields and each slider: what it sets and its value.
    tgadget sizecap = 0, volcap = 0, treecap = 0, animalcap = 0, rangecap = 0, uicap = 0;

    // Slider tooltip templates from the definition file; "@1" stands for the value.
    std::string tipvolume, tiptrees, tipanimals, tiprange, tipuisize;
    // Caption templates; "@1" stands for the value (a percentage, or tiles for the range).
    std::string capvolume = "Volume @1%", captrees = "Trees @1%", capanimals = "Animals @1%",
                caprange = "Range @1 tiles", capuisize = "Interface @1%";
    std::string driver;                  // the sound driver in use

    void init1();                        // sound drivers and the language list
    void init(const tstreamref& s);      // texts of section "general"
    void init2();                        // after the configuration file: sliders, driver
    // The panel's block of the configuration file; what was wrong with it goes to report.
    void load(const tstreamref& s, tcfgreport& report);
    void save(const tstreamref& s) const;
    static std::string loadlang(const tstreamref& s);  // the "language" key of "general"
    void show();
    void hide();
    void upd(const tevent& e);           // every event; nothing while hidden

    std::string langfile() const;        // file name of the chosen language, "" if none
    // Chooses the language whose file in lang/ has this name (as the command line gives it);
    // false when none has, and the choice stays.
    bool chooselang(const std::string& file);
    // The definition file the game was started with: the language to go back to when a
    // change of language fails.
    void usedefinitions(const tstreamref& def);
    void refreshtips();                  // tooltips and captions show the current values
    void resetuisize();                  // F3: interface scale back to 1

private:
    void build();
    void buildcommands();
    void buildsettings();
    void setfromfactors();               // trees, animals and interface sliders
    void writesettings() const;          // range, volume and switches into the settings
    // Places a gadget from left to right (pixels of the client width): an edge on the
    // window's edge keeps its distance to it, the others move in proportion on resizing.
    void place(tgadget g, int32_t left, int32_t right) const;
    void addbutton(const std::string& text, int32_t id, int32_t left, int32_t right, int32_t y,
                   int32_t checked, int32_t kind);
    // A caption from left to split and its slider from split to right.
    std::shared_ptr<tslide> addslider(int32_t min, int32_t max, int32_t size, tgadget& caption,
                                      int32_t left, int32_t split, int32_t right, int32_t y);
    void applykey(const std::string& key, const std::string& value);
    void applycaption(const std::string& key, const std::string& value);
    void pressed(int32_t id);
    void newgame();
    void loadgame();
    void savegame();
    void changelanguage();
    void changedriver();
    void showstatus();
    void chooselanguage(int32_t index);  // the list shows the language at index
    static int32_t loadslider(const tstreamref& s, tslide& slider);
    int32_t baddriver = 0;               // the stored sound driver is not offered
    int32_t chosendriver = 0;            // the configuration file names a sound driver
    int32_t langon = -1;                 // the language in use, by its index in the list
    std::vector<uint8_t> langbytes;      // its definition file
};

// The path a save goes to: a name typed without an extension gets ".gam", the saved games'
// one, so that the load dialog's filter shows it.
std::string savename(const std::string& path);
// Saves the world to a file: built in memory first and written safely, so a failed save never
// overwrites a good file; with keepbackup the file it replaces is kept as path + ".bak". 1
// when the file was written.
int32_t savegameto(const std::string& path, bool keepbackup = false);
// Loads the world from a file; 1 on success, 0 when it does not open or does not load (then
// the running game goes on as it was). The panel's island size follows the loaded one.
int32_t loadgamefrom(const std::string& path);
// The failure sound: the first of the message box's "menusound" samples, unless the Sounds
// switch is off.
void playfailure();
