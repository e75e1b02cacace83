// Gadgets: one model answering alike through both backends, and the desktop's GTK widgets in
// step with it and with the user; layout, hot keys, dialogs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.hpp"
#include "platform/headless.hpp"

namespace {

// Collects a window's widgets of one type, in creation order.
void collect(GtkWidget* w, GType type, std::vector<GtkWidget*>& out) {
    // The widget itself is checked before its children, so in a depth-first walk a container
    // always comes before anything inside it.
    if (G_TYPE_CHECK_INSTANCE_TYPE(w, type)) out.push_back(w);
    // A combo box's children are not searched, so a type search can return the combo box but
    // nothing inside it.
    if (GTK_IS_CONTAINER(w) && !GTK_IS_COMBO_BOX(w)) {
        // gtk_container_get_children returns a new list that the caller must free, hence the
        // g_list_free; only the list is freed, not the widgets.
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k; k = k->next) collect(GTK_WIDGET(k->data), type, out);
        g_list_free(kids);
    }
}

// Finds a top-level window by its exact title. If several windows match, the last one in GTK's
// list wins, and nullptr means no match. GTK titles are UTF-8, so a window given a Latin-1 title
// must be looked up in its UTF-8 form.
GtkWidget* toplevel(const char* utf8title) {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* k = all; k; k = k->next) {
        const char* t = gtk_window_get_title(GTK_WINDOW(k->data));
        // An untitled window gives a null title, which is tested before a std::string is built
        // from it.
        if (t && std::string(t) == utf8title) found = GTK_WIDGET(k->data);
    }
    g_list_free(all);
    return found;
}

// The GTK widgets of one type in the window titled utf8title, in creation order.
std::vector<GtkWidget*> widgetsin(const char* utf8title, GType type) {
    std::vector<GtkWidget*> out;
    // An unknown title yields an empty vector, so a caller's .at(0) throws and the test fails
    // instead of reading past the end.
    if (GtkWidget* win = toplevel(utf8title)) collect(win, type, out);
    return out;
}

enum class tbackend { headless, desktop };

// The same calls on either backend: the answers come from the one model, so they agree.
class GadgetModel : public ::testing::TestWithParam<tbackend> {
protected:
    // Installs a fresh backend before every case and builds the same two windows on it: a hidden
    // main window, and a resizable panel owned by it that holds each test's gadgets.
    void SetUp() override {
        if (desktop()) {
            // Without DISPLAY the desktop cases are skipped before `active` is set, so TearDown
            // leaves the platform alone.
            if (!std::getenv("DISPLAY")) GTEST_SKIP() << "GTK needs an X display";
            std::string error;
            // On failure desktop_create returns null and fills error, which the assertion prints.
            std::unique_ptr<tplatform> b = desktop_create(0, nullptr, error);
            ASSERT_TRUE(b) << error;
            plat_set(std::move(b));
        } else {
            plat_set(std::make_unique<theadless>());
        }
        active = true;
        mainwin = gui_window("main", 0, 0, 320, 200, 0, win_titlebar | win_hidden);
        panel = gui_window("model panel", 50, 50, 400, 300, mainwin, win_titlebar | win_resizable);
    }
    void TearDown() override {
        // Removes the backend installed in SetUp, so the next case starts from an empty platform.
        if (active) plat_set(nullptr);
    }
    bool desktop() const { return GetParam() == tbackend::desktop; }

    bool active = false;
    tgadget mainwin = 0, panel = 0;
};

// An index past the end or below -1 is ignored. With three items, 3, 99 and -2 all leave item 1
// chosen, whereas -1 clears the choice and empties the text.
TEST_P(GadgetModel, ComboChoiceOutOfRangeKeepsTheCurrentOne) {
    const tgadget c = gui_combo(10, 10, 200, 24, panel, 0);
    for (const char* item : {"null", "directsound", "Caf\xe9"}) gui_additem(c, item);
    gui_selectitem(c, 1);
    for (const int32_t lost : {3, 99, -2}) {
        gui_selectitem(c, lost);
        EXPECT_EQ(gui_selecteditem(c), 1) << lost;
    }
    EXPECT_EQ(gui_gettext(c), "directsound");
    if (desktop()) {
        // The GTK combo box must show the same index as the model.
        EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widgetsin("model panel", GTK_TYPE_COMBO_BOX).at(0))), 1);
    }
    gui_selectitem(c, -1);
    EXPECT_EQ(gui_selecteditem(c), -1);
    EXPECT_EQ(gui_gettext(c), "");
}

TEST_P(GadgetModel, SliderValuesStayInTheirRange) {
    const tgadget bar = gui_slider(10, 10, 200, 20, panel, 1);  // a scroll bar
    const tgadget scale = gui_slider(10, 40, 200, 20, panel, 4);
    gui_range(bar, 25, 125);
    gui_range(scale, 0, 11);
    const struct {
        tgadget g;
        int32_t set, want;
    } cases[] = {{bar, 500, 100}, {bar, -3, 0}, {bar, 40, 40}, {scale, 50, 10}, {scale, 7, 7}};
    for (const auto& c : cases) {
        gui_value(c.g, c.set);
        EXPECT_EQ(gui_getvalue(c.g), c.want) << c.set;
    }
    gui_range(bar, 25, 50);  // a shrinking range takes the value with it
    // Within the range 25, 50 the bar's top is 50 - 25 = 25, so the earlier 40 is pulled down to
    // 25.
    EXPECT_EQ(gui_getvalue(bar), 25);
}

TEST_P(GadgetModel, RadiosOfAParentFormOneGroup) {
    const tgadget r1 = gui_button("One", 10, 10, 100, 24, panel, but_radio);
    const tgadget r2 = gui_button("Two", 10, 40, 100, 24, panel, but_radio);
    const tgadget box = gui_button("Sounds", 10, 70, 100, 24, panel, but_checkbox);
    EXPECT_EQ(gui_state(r1), 1);  // a group starts with its first button checked
    EXPECT_EQ(gui_state(r2), 0);
    // The checkbox is checked first to show it is outside the radio group: checking r2 unchecks r1
    // but leaves the box checked.
    gui_setstate(box, 1);
    gui_setstate(r2, 1);
    EXPECT_EQ(gui_state(r1), 0);
    EXPECT_EQ(gui_state(r2), 1);
    EXPECT_EQ(gui_state(box), 1);
}

TEST_P(GadgetModel, ShapingAWindowLaysOutItsGadgetsAndHidesThemWithIt) {
    const tgadget left = gui_button("Load", 0, 0, 200, 24, panel, but_pushbutton);
    const tgadget fixed = gui_label("Language:", 0, 30, 100, 20, panel, 0);
    // Only `left` gets a layout, so widening the panel from 400 to 600 grows it from 200 to 300
    // wide, while `fixed` keeps its y of 30 and width of 100.
    gui_layout(left, edge_aligned, edge_centered, edge_centered, edge_centered);
    gui_shape(panel, 50, 50, 600, 300);
    int32_t x, y, w, h;
    gui_rect(left, x, y, w, h);
    EXPECT_EQ(w, 300);
    gui_rect(fixed, x, y, w, h);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(w, 100);

    // Hiding the panel makes gui_hidden report its gadgets hidden as well, and showing the panel
    // again reverses that.
    gui_show(panel, false);
    EXPECT_EQ(gui_hidden(fixed), 1);
    EXPECT_EQ(gui_hidden(mainwin), 1);  // hidden by itself, not by the panel it owns
    gui_show(panel, true);
    EXPECT_EQ(gui_hidden(fixed), 0);
}

// After the panel is freed, its combo, the panel itself and a handle never issued (9999) all
// answer as an empty gadget, and gui_settext on them has no effect the queries can see.
TEST_P(GadgetModel, FreedAndUnknownGadgetsAnswerBlank) {
    const tgadget c = gui_combo(10, 10, 200, 24, panel, 0);
    gui_additem(c, "null");
    gui_free(panel);
    for (const tgadget g : {c, panel, 9999}) {
        EXPECT_EQ(gui_itemcount(g), 0);
        EXPECT_EQ(gui_selecteditem(g), -1);
        EXPECT_EQ(gui_gettext(g), "");
        EXPECT_EQ(gui_state(g), 0);
        gui_settext(g, "ignored");
    }
}

// Runs every GadgetModel case once per backend, with Headless or Desktop as the case-name suffix.
INSTANTIATE_TEST_SUITE_P(Backends, GadgetModel, ::testing::Values(tbackend::headless, tbackend::desktop),
                         [](const ::testing::TestParamInfo<tbackend>& p) {
                             return p.param == tbackend::headless ? "Headless" : "Desktop";
                         });

// Desktop-only cases that drive the real GTK widgets directly and check that the model and the
// recorded action events follow.
class DesktopGadgets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "GTK needs an X display";
        // The final 0 keeps any GSETTINGS_BACKEND already set in the environment.
        setenv("GSETTINGS_BACKEND", "memory", 0);  // the file chooser's settings stay here
        std::string error;
        std::unique_ptr<tplatform> b = desktop_create(0, nullptr, error);
        ASSERT_TRUE(b) << error;
        plat_set(std::move(b));
        active = true;
        // Keeps only gadget actions, so tests can compare their order, sources and data against
        // what they did to the widgets.
        evt_hook([this](const tevent& e) {
            if (e.kind == ev_gadgetaction) actions.push_back(e);
        });
        mainwin = gui_window("main", 0, 0, 320, 200, 0, win_titlebar | win_hidden);
        panel = gui_window("Panel \xe9", 50, 50, 400, 300, mainwin,
                              win_titlebar | win_resizable | win_statusbar);
        // The panel's Latin-1 title is held by GTK in UTF-8, so it is looked up in its two-byte
        // form.
        gtkwin = toplevel("Panel \xc3\xa9");
        ASSERT_NE(gtkwin, nullptr);
    }
    std::vector<GtkWidget*> widgets(GType type) {
        std::vector<GtkWidget*> out;
        collect(gtkwin, type, out);
        return out;
    }
    void settle() {
        // A fixed 20 polls give signals queued by GTK a chance to reach the model and the hook
        // before the test checks them.
        for (int i = 0; i < 20; ++i) sys_poll();
    }

    void TearDown() override {
        if (active) plat_set(nullptr);
    }

    bool active = false;
    std::vector<tevent> actions;
    tgadget mainwin = 0, panel = 0;
    GtkWidget* gtkwin = nullptr;
};

TEST_F(DesktopGadgets, TextFieldKeepsLatin1AndFollowsTheUser) {
    tgadget f = gui_textfield(10, 10, 100, 24, panel, 0);
    // Latin-1 text from the game reaches the GtkEntry as UTF-8.
    gui_settext(f, "caf\xe9");
    GtkWidget* entry = widgets(GTK_TYPE_ENTRY).at(0);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "caf\xc3\xa9");
    settle();
    EXPECT_TRUE(actions.empty());  // the game's own change is no user action
    // A change made through GTK counts as a user action. A character with a Latin-1 byte comes
    // back as that byte, and one without comes back as '?'.
    gtk_entry_set_text(GTK_ENTRY(entry), "na\xc3\xafve \xe2\x82\xac");
    settle();
    EXPECT_EQ(gui_gettext(f), "na\xefve ?");
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().source, f);
}

TEST_F(DesktopGadgets, SliderComboAndButtonsReportTheirValues) {
    tgadget s = gui_slider(10, 10, 200, 20, panel, 1);
    tgadget c = gui_combo(10, 40, 200, 24, panel, 0);
    tgadget box = gui_button("Sounds", 10, 70, 100, 24, panel, but_checkbox);
    tgadget r1 = gui_button("One", 10, 100, 100, 24, panel, but_radio);
    tgadget r2 = gui_button("Two", 120, 100, 100, 24, panel, but_radio);

    gui_range(s, 25, 125);
    gui_value(s, 500);
    EXPECT_EQ(gui_getvalue(s), 100);  // a scroll bar ends at total - visible
    for (const char* item : {"null", "directsound", "Caf\xe9"}) gui_additem(c, item);
    gui_selectitem(c, 1);
    EXPECT_EQ(gui_selecteditem(c), 1);
    gui_setstate(box, 1);
    gui_setstate(r1, 1);
    settle();
    EXPECT_TRUE(actions.empty());

    // Each direct GTK change below must yield exactly one action, in this order, carrying the new
    // value in data; the want table pairs source with data.
    gtk_range_set_value(GTK_RANGE(widgets(GTK_TYPE_SCROLLBAR).at(0)), 40);
    gtk_combo_box_set_active(GTK_COMBO_BOX(widgets(GTK_TYPE_COMBO_BOX).at(0)), 2);
    auto toggles = widgets(GTK_TYPE_TOGGLE_BUTTON);
    ASSERT_EQ(toggles.size(), 3u);
    // Toggles come in creation order: box, r1, r2. Clicking r2 unchecks r1, yet only r2 reports an
    // action, as the four-entry want list requires.
    gtk_button_clicked(GTK_BUTTON(toggles[0]));  // unchecks the box
    gtk_button_clicked(GTK_BUTTON(toggles[2]));  // checks the second radio
    settle();

    EXPECT_EQ(gui_getvalue(s), 40);
    EXPECT_EQ(gui_selecteditem(c), 2);
    EXPECT_EQ(gui_gettext(c), "Caf\xe9");
    EXPECT_EQ(gui_state(box), 0);
    EXPECT_EQ(gui_state(r1), 0);
    EXPECT_EQ(gui_state(r2), 1);
    struct twant {
        tgadget source;
        int32_t data;
    } want[] = {{s, 40}, {c, 2}, {box, 0}, {r2, 1}};
    ASSERT_EQ(actions.size(), std::size(want));
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].source, want[i].source) << i;
        EXPECT_EQ(actions[i].data, want[i].data) << i;
    }
}

TEST_F(DesktopGadgets, ChildrenFollowTheWindowEdgesOnResize) {
    int32_t cw = 0, ch = 0;
    // The client area excludes the status bar, so only the height falls below the window's 300.
    gui_clientsize(panel, cw, ch);
    EXPECT_EQ(cw, 400);
    EXPECT_LT(ch, 300);  // the status bar takes its share
    tgadget left = gui_button("Load", 0, 0, cw / 2, 24, panel, but_pushbutton);
    tgadget right = gui_button("Save", cw / 2, 0, cw / 2, 24, panel, but_pushbutton);
    gui_layout(left, edge_aligned, edge_centered, edge_centered, edge_centered);
    gui_layout(right, edge_centered, edge_aligned, edge_centered, edge_centered);
    // Right starts at x 200, width 200. Its right edge follows the window edge to 600 and its left
    // edge moves to 300, matching the checks below.
    gui_shape(panel, 50, 50, 600, 300);
    int32_t x, y, w, h;
    // Wait (with a timer to wake up on) until the window system has done the resize.
    int32_t timer = tmr_create(50);
    int32_t start = sys_millisecs();
    int32_t gtkw = 0;
    // The loop gives up after 2000 ms, so a resize that never happens fails the EXPECT below
    // instead of hanging the test. The timer makes sure sys_wait returns in the meantime.
    while (sys_millisecs() - start < 2000 && gtkw != 600) {
        sys_wait();
        gtkw = gtk_widget_get_allocated_width(gtkwin);
    }
    tmr_stop(timer);
    settle();
    EXPECT_EQ(gtkw, 600);
    gui_rect(left, x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 300);
    gui_rect(right, x, y, w, h);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(w, 300);
    gui_rect(panel, x, y, w, h);
    EXPECT_EQ(w, 600);
}

TEST_F(DesktopGadgets, HotKeysWorkWhileThePanelHasTheFocus) {
    constexpr int32_t togglepanel = ev_user + 0x100;
    // Both keys share one event kind and source 42. The test sends Escape, F4 and F5 and expects
    // 27 and then 115 back as data.
    evt_hotkey(27, 0, togglepanel, 42);
    evt_hotkey(115, 0, togglepanel, 42);
    std::vector<tevent> seen;
    evt_hook([&](const tevent& e) { if (e.kind == togglepanel) seen.push_back(e); });
    // The widget needs a GdkWindow before one can be put into the event, and realizing it creates
    // one.
    gtk_widget_realize(gtkwin);
    for (guint key : {GDK_KEY_Escape, GDK_KEY_F4, GDK_KEY_F5}) {
        GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
        // The extra reference is needed because gdk_event_free releases the event's window along
        // with the event.
        ev->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(gtkwin)));
        ev->key.keyval = key;
        ev->key.send_event = TRUE;
        // The key presses go straight to the panel's widget, so the hot keys must be caught while
        // the panel, not the main window, receives them.
        gtk_widget_event(gtkwin, ev);
        gdk_event_free(ev);
    }
    settle();
    ASSERT_EQ(seen.size(), 2u);  // F5 is no hot key
    EXPECT_EQ(seen[0].source, 42);
    EXPECT_EQ(seen[0].data, 27);
    EXPECT_EQ(seen[1].data, 115);
}

TEST_F(DesktopGadgets, ShowHideAndStatusAreRemembered) {
    gui_show(panel, false);
    EXPECT_EQ(gui_hidden(panel), 1);
    EXPECT_FALSE(gtk_widget_get_visible(gtkwin));
    tgadget label = gui_label("Language:", 0, 0, 100, 20, panel, 0);
    EXPECT_EQ(gui_hidden(label), 1);  // hidden with its window
    gui_show(panel, true);
    EXPECT_EQ(gui_hidden(label), 0);
    EXPECT_TRUE(gtk_widget_get_visible(gtkwin));
    gui_statustext(panel, "Animals: 3");
    gui_tooltip(label, "first\nsecond");
    // Other labels in the window are skipped; only the gadget labelled "Language:" must carry the
    // tooltip, newline included.
    for (GtkWidget* w : widgets(GTK_TYPE_LABEL)) {
        if (std::string(gtk_label_get_text(GTK_LABEL(w))) != "Language:") continue;
        gchar* tip = gtk_widget_get_tooltip_text(w);
        EXPECT_STREQ(tip, "first\nsecond");
        g_free(tip);
    }
}

// Answers the first visible dialog of the given type once the backend's modal loop runs.
gboolean answer(gpointer p);

// The constructor arms a 50 ms GLib timeout that calls answer. The object must exist before the
// call that opens the modal dialog, since the answer comes from inside that call's loop. The
// destructor removes the timeout if it is still pending, so no callback is left pointing at a
// destroyed tanswer.
struct tanswer {
    tanswer(GType t, gint r) : type(t), response(r) { id = g_timeout_add(50, answer, this); }
    ~tanswer() {
        if (GSource* s = id ? g_main_context_find_source_by_id(nullptr, id) : nullptr) g_source_destroy(s);
    }
    GType type;
    gint response;
    // Filled in once, the first time the dialog is found.
    std::string title, text, filtername;
    std::vector<std::string> filters;   // every filter offered, in order
    std::vector<std::string> shown;     // of `names`, those the chosen filter lets through
    // Set by the test before the dialog opens. Each name is run through the dialog's selected
    // filter to fill `shown`.
    std::vector<std::string> names;
    bool seen = false;
    int tries = 0;
    guint id = 0;
};

gboolean answer(gpointer p) {
    auto& a = *static_cast<tanswer*>(p);
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    // If several visible dialogs match, the last one in the toplevel list is answered.
    for (GList* k = all; k; k = k->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(k->data, a.type) && gtk_widget_get_visible(GTK_WIDGET(k->data)))
            found = GTK_WIDGET(k->data);
    g_list_free(all);
    // Once the dialog has been seen and is gone, the source ends itself and clears id, so the
    // destructor has nothing to remove. Until the dialog first appears, the timeout keeps polling.
    if (!found && a.seen) a.id = 0;
    if (!found) return a.seen ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    if (!a.seen) {
        a.seen = true;
        a.title = gtk_window_get_title(GTK_WINDOW(found));
        if (GTK_IS_MESSAGE_DIALOG(found)) {
            gchar* text = nullptr;
            g_object_get(found, "text", &text, nullptr);
            a.text = text ? text : "";
            g_free(text);
        }
        if (GTK_IS_FILE_CHOOSER(found)) {
            GtkFileFilter* f = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(found));
            a.filtername = f ? gtk_file_filter_get_name(f) : "";
            a.filters.clear();
            GSList* all = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(found));
            for (GSList* k = all; k; k = k->next) a.filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(k->data)));
            g_slist_free(all);
            a.shown.clear();
            for (const auto& name : a.names) {
                // Only the display name is given, so the filter is judged on names alone:
                // "quick.gam.bak" fails, while "OLD.GAM" passes.
                GtkFileFilterInfo info{};
                info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
                info.display_name = name.c_str();
                if (f && gtk_file_filter_filter(f, &info)) a.shown.push_back(name);
            }
        }
    }
    // Asked again until the dialog goes: a file chooser may still be reading its folder.
    // A dialog that will not take the answer is cancelled so that the test fails, not hangs.
    gtk_dialog_response(GTK_DIALOG(found), ++a.tries > 100 ? GTK_RESPONSE_CANCEL : a.response);
    return G_SOURCE_CONTINUE;
}

TEST_F(DesktopGadgets, NotifyWaitsForTheUser) {
    gui_settitle("Sandreef 1.0");
    // sys_notify does not return until the dialog is answered, so the answerer must be armed
    // first.
    tanswer a{GTK_TYPE_MESSAGE_DIALOG, GTK_RESPONSE_OK};
    sys_notify("Bad sounddriver \xe9", false);
    EXPECT_TRUE(a.seen);
    EXPECT_EQ(a.title, "Sandreef 1.0");
    // The Latin-1 message appears in the dialog as UTF-8, under the title set by gui_settitle.
    EXPECT_EQ(a.text, "Bad sounddriver \xc3\xa9");
}

TEST_F(DesktopGadgets, FileRequestStartsAtThePathAndReturnsTheChoice) {
    // mkdtemp replaces the X's in place and creates the directory; island.gam inside it is only a
    // starting name.
    char dirtemplate[] = "/tmp/sandreef_req_XXXXXX";
    ASSERT_NE(mkdtemp(dirtemplate), nullptr);
    std::string start = std::string(dirtemplate) + "/island.gam";
    {
        tanswer save{GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_ACCEPT};
        // Accepting a save dialog that started at `start` returns that same path, and the spec
        // "Saved games:gam" yields a filter named with its pattern.
        EXPECT_EQ(sys_requestfile("Save game", "Saved games:gam", true, start), start);
        EXPECT_EQ(save.title, "Save game");
        EXPECT_EQ(save.filtername, "Saved games (*.gam)");
    }
    {
        tanswer load{GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_CANCEL};
        load.names = {"island.gam", "quick.gam.bak", "sandreef-2026-01-01-120000.png", "OLD.GAM"};
        // With two filters the first in the spec is the one selected.
        sys_requestfile("Load game", "Saved games:gam|All files:*", false, start);
        EXPECT_EQ(load.filters, (std::vector<std::string>{"Saved games (*.gam)", "All files"}));
        EXPECT_EQ(load.filtername, "Saved games (*.gam)") << "the saves' filter comes first";
        EXPECT_EQ(load.shown, (std::vector<std::string>{"island.gam", "OLD.GAM"})) << "no backups, no pictures";
    }
    {
        tanswer cancel{GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_CANCEL};
        // A cancelled dialog gives an empty string.
        EXPECT_EQ(sys_requestfile("Load game", "Saved games:gam", false, start), "");
        EXPECT_TRUE(cancel.seen);
    }
    // rmdir removes the directory only if it is empty.
    rmdir(dirtemplate);
}

}  // namespace
