// Key bindings: physical keys mapped to the logical keys the game asks for.
#include "support/tkeybind.hpp"

#include <iterator>

#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {

// Physical key, logical key.
constexpr int32_t defaultkeys[][2] = {
    {key_left, logical_left},         {key_a, logical_left},
    {key_right, logical_right},       {key_d, logical_right},
    {key_up, logical_up},             {key_w, logical_up},
    {key_down, logical_down},         {key_s, logical_down},
    {key_return, logical_use},        {key_e, logical_use},
    {key_pageup, logical_previous},   {key_q, logical_previous},
    {key_pagedown, logical_next},     {key_tab, logical_next},
    {key_pause, logical_pause},       {key_p, logical_pause},
    {key_home, logical_camreset},     {key_r, logical_camreset},
    {key_f1, logical_camreset},       {key_m, logical_map},
    {key_f2, logical_map},            {key_lcontrol, logical_action},
    {key_rcontrol, logical_action},   {key_numpad0, logical_action},
    {key_space, logical_action},      {key_f, logical_command},
};

// Controller key, logical key: the left stick and the d-pad walk, A uses the chosen item (and
// confirms), X strikes, Y lights the torch, the shoulders and triggers choose the inventory
// cell, B brings the view back, Start pauses and Back shows the map.
constexpr int32_t padkeys[][2] = {
    {pad_stickleft, logical_left},        {pad_dpleft, logical_left},
    {pad_stickright, logical_right},      {pad_dpright, logical_right},
    {pad_stickup, logical_up},            {pad_dpup, logical_up},
    {pad_stickdown, logical_down},        {pad_dpdown, logical_down},
    {pad_a, logical_use},                 {pad_x, logical_action},
    {pad_y, logical_command},             {pad_leftshoulder, logical_previous},
    {pad_lefttrigger, logical_previous},  {pad_rightshoulder, logical_next},
    {pad_righttrigger, logical_next},     {pad_b, logical_camreset},
    {pad_rightstick, logical_camreset},   {pad_start, logical_pause},
    {pad_back, logical_map},
};

constexpr int32_t heldbit = 256;
int32_t logicalof(int32_t entry) { return entry & 255; }
int32_t physicalof(int32_t entry) { return entry >> 9; }
}  // namespace

void adddefaultkeys(tkeybind& k) {
    for (const auto& b : defaultkeys) k.add(b[0], b[1]);
}

void addpadkeys(tkeybind& k) {
    for (const auto& b : padkeys) k.add(b[0], b[1]);
}

int32_t padkeycount() { return static_cast<int32_t>(std::size(padkeys)); }

void tkeybind::add(int32_t physical, int32_t logical) {
    keys.push_back((logical & 255) + physical * 512);
}

int32_t tkeybind::get(int32_t logical) const {
    if (!input || !input->key) return 0;
    for (int32_t entry : keys) {
        if (logicalof(entry) == logical && physicalof(entry) == input->key) return 1;
    }
    return 0;
}

int32_t tkeybind::gett(int32_t logical) const {
    for (int32_t entry : keys) {
        if (logicalof(entry) == logical && (entry & heldbit)) return 1;
    }
    return 0;
}

void tkeybind::upd() {
    if (!input) return;
    for (int32_t& entry : keys) {
        const int32_t code = physicalof(entry);
        const bool held = code >= 0 && code < static_cast<int32_t>(input->keys.size()) &&
                          input->keys[code];
        entry = held ? (entry | heldbit) : (entry & ~heldbit);
    }
}
