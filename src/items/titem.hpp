// The item base class; the item kinds extend it.
#pragma once

class titem {
public:
    virtual ~titem() = default;
    // Runs when the timed wait this item started ends on its own (not when it is broken
    // off). The default does nothing.
    virtual void afterwait() {}
};
