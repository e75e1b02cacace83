// The loading screen with its progress bar, and the status messages of the definition file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.hpp"
#include "platform/stream.hpp"

// Long operations (loading, generating) run inside one event, so the screen is drawn only
// from reset and upd, and presented at once.
class tstatus {
public:
    virtual ~tstatus() = default;

    int32_t count = 0;   // steps expected
    int32_t pos = 0;     // steps done
    std::string name;    // text shown
    int32_t time = 0;    // milliseconds of the last redraw

    // Reads section "statusmessages".
    void init(const tstreamref& s);
    // Text of a status message ("msgloading", ...); "" when the file gave none. The box
    // keys ("msggameloadbox", "msggamesavebox") hold a title here and a filter in msg2.
    std::string msg(const std::string& key) const;
    std::string msg2(const std::string& key) const;

    // Lines whose key names a file or a sound: one loading step each.
    static int32_t countfiles(const std::string& path);
    static int32_t countfiles(const tstreamref& s);  // keeps the stream's position

    void reset(const std::string& text, int32_t steps);
    void upd();    // one step; redraws when 100 ms passed since the last drawing
    void draw();

private:
    std::map<std::string, std::pair<std::string, std::string>> msgs;
};

// Through the global `status`; they do nothing (or give "") while there is none.
std::string statusmsg(const std::string& key);
void loadingstep();                                          // status->upd()
void loadingreset(const std::string& msgkey, int32_t steps);  // a stage named by a message key
