// The mode stack: which handler gets the key hits, held keys, extra update and overlay.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A function a mode runs, with an identity that can be compared. Modes are recognised by
// their draw function, and a std::function has no equality, so each reference carries an
// id: the address of a named function, or for functions bound to an object (the message
// box, the wait) the address of a tag that every binding of that kind shares. Two
// references are the same function exactly when their ids match.
class tmethfn {
public:
    tmethfn();                                               // the nothing function
    tmethfn(void (*f)());                                    // identified by its address
    tmethfn(const void* t, std::function<void()> bound);    // identified by the tag t

    void operator()() const;
    bool operator==(const tmethfn& o) const { return named == o.named && tag == o.tag; }

private:
    void (*named)() = nullptr;
    const void* tag = nullptr;
    std::function<void()> fn;  // the bound callable (empty for a named function)
};

// One mode: key hits, held keys, per-tick update and drawing. `leave`, when set, runs once
// the mode has been taken off the stack by sub, remove or reset, so an owner learns that its
// mode is gone even when someone else took it away.
struct tmethdata {
    tmethfn updkey, updtkey, updt, draw;
    std::function<void()> leave = {};
};

// The world owns one. Input and the tick's update go to the top mode only; every mode is
// drawn, bottom to top. The bottom mode (play) can never be removed with sub().
class tmeth {
public:
    tmeth() = default;
    tmeth(const tmeth&) = delete;  // message boxes may hold on to this very stack
    tmeth& operator=(const tmeth&) = delete;
    virtual ~tmeth();  // message boxes bound to this stack go back to standing alone

    std::vector<tmethdata> d;  // the last element is the top mode

    void reset();  // empty; the modes leave from the top down
    // Pushes a mode, unless the top mode already draws with the same function: the same
    // mode is never stacked on itself.
    void add(const tmethfn& updkey, const tmethfn& updtkey, const tmethfn& updt,
             const tmethfn& draw);
    void add(const tmethdata& mode);
    void sub();  // removes the top mode unless it is the only one
    // Removes the topmost mode drawn by `drawfn`, wherever it lies, but never the bottom
    // one: an owner taking its own mode away when something was pushed over it since.
    void remove(const tmethfn& drawfn);
    // Handlers may change the stack while they run (a closing box pops itself, an ended
    // wait pops its mode), so each call works on its own copy of the function.
    void updkey();   // every key or mouse event
    void updtkey();  // once a tick, after updt
    void updt();     // once a tick
    void draw();     // once a frame, every mode bottom to top
    // The top mode is the one drawn by `drawfn` (false on an empty stack).
    bool ontop(const tmethfn& drawfn) const;
    // Some mode of the stack is drawn by `drawfn`.
    bool has(const tmethfn& drawfn) const;

private:
    static void leave(const tmethdata& mode);
};

// The bottom mode: key hits and held keys go to the player character; no update, no drawing.
tmethdata playmode();
// The build menu over play: keys go to the world's build menu alone, whose chosen plan is
// used (waking a sleeping castaway first); the mouse also reaches the castaway's grid; held
// keys go to the player. Draws `title` and the build menu.
tmethdata buildmenumode(const std::string& title);
// The draw function that marks the build menu mode, for comparisons.
tmethfn buildmenudraw();

// An open chest over play: key hits go to the player and then to the grid of the world's
// `interact` object (what that grid would use is ignored); held keys go to the player.
// Draws the chest's name and its grid. Leaving the stack by any way closes the chest.
tmethdata chestmode();
// The draw function that marks the chest mode, for comparisons.
tmethfn chestmodedraw();

// The draw function that marks a message box mode (bound to no box: for comparisons).
tmethfn msgmodedraw();

// Lets message boxes open and close as modes of `m`: opening pushes the box's key, held
// key and draw handlers, closing removes that mode again (even when something was pushed
// over the box meanwhile). A box confirming a demolition runs its onconfirm from its own
// updkey when the first button is chosen. One stack at a time: the last one installed wins,
// and when it is destroyed the boxes go back to standing alone (they only track `open`).
void installmessagemodes(tmeth& m);
