// GTK 3 services of the desktop: key values, the work area, message and file dialogs.
#include <gtk/gtk.h>

#include <cctype>

#include "platform/desktop_text.hpp"
#include "platform/gtkgadgets.hpp"

namespace {
// Text handed to GTK goes through latin1_to_utf8 first, since GTK labels and titles take UTF-8.
std::string utf8(const std::string& latin1) { return latin1_to_utf8(latin1); }
}  // namespace

// Maps a GDK key value to a numeric key code, or 0 when the key has none. Letters become
// upper-case ASCII whatever the case typed (GDK_KEY_q gives 'Q'), and digits keep their value
// because GDK_KEY_0 to GDK_KEY_9 equal ASCII '0' to '9'.
int32_t gtk_keyval_vk(unsigned k) {
    if (k >= GDK_KEY_a && k <= GDK_KEY_z) return static_cast<int32_t>(k - GDK_KEY_a + 'A');
    if (k >= GDK_KEY_0 && k <= GDK_KEY_9) return static_cast<int32_t>(k);
    // The F keys are consecutive in GDK, so F1 gives 112 and F5 gives 116.
    if (k >= GDK_KEY_F1 && k <= GDK_KEY_F12) return static_cast<int32_t>(112 + (k - GDK_KEY_F1));
    switch (k) {
        case GDK_KEY_Escape: return 27;
        case GDK_KEY_Return: case GDK_KEY_KP_Enter: return 13;
        case GDK_KEY_Tab: return 9;
        case GDK_KEY_BackSpace: return 8;
        case GDK_KEY_space: return 32;
        case GDK_KEY_Page_Up: return 33;
        case GDK_KEY_Page_Down: return 34;
        case GDK_KEY_End: return 35;
        case GDK_KEY_Home: return 36;
        case GDK_KEY_Left: return 37;
        case GDK_KEY_Up: return 38;
        case GDK_KEY_Right: return 39;
        case GDK_KEY_Down: return 40;
        case GDK_KEY_Insert: return 45;
        case GDK_KEY_Delete: return 46;
        case GDK_KEY_Pause: return 19;
        default: return 0;
    }
}

// The work area of the primary monitor, or of the first one when none is marked primary. With no
// display or monitor the default tworkarea comes back unchanged. right and bottom lie one past the
// area (x + width).
tworkarea tgtkgadgets::workarea() const {
    tworkarea a;
    GdkDisplay* d = gdk_display_get_default();
    if (!d) return a;
    GdkMonitor* m = gdk_display_get_primary_monitor(d);
    if (!m && gdk_display_get_n_monitors(d) > 0) m = gdk_display_get_monitor(d, 0);
    if (!m) return a;
    GdkRectangle r;
    gdk_monitor_get_workarea(m, &r);
    a.left = r.x;
    a.top = r.y;
    a.right = r.x + r.width;
    a.bottom = r.y + r.height;
    return a;
}

void tgtkgadgets::notify(const std::string& title, const std::string& text, bool serious) {
    auto* owner = static_cast<GtkWidget*>(dialogowner());
    // The text goes through "%s", so a percent sign in it is shown as it is rather than read as a
    // format.
    GtkWidget* d = gtk_message_dialog_new(owner ? GTK_WINDOW(owner) : nullptr, GTK_DIALOG_MODAL,
                                          serious ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", utf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(d), utf8(title).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
    // Blocks until the user presses OK or closes the box.
    gtk_dialog_run(GTK_DIALOG(d));
    // The loop after this drains pending GTK events so the closed dialog is handled before control
    // returns.
    gtk_widget_destroy(d);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Returns the chosen path, or an empty string when the dialog is cancelled.
std::string tgtkgadgets::requestfile(const std::string& title, const std::string& filter, bool save,
                                     const std::string& path) {
    auto* owner = static_cast<GtkWidget*>(dialogowner());
    GtkFileChooserNative* fc = gtk_file_chooser_native_new(
        utf8(title).c_str(), owner ? GTK_WINDOW(owner) : nullptr,
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(fc);
    for (const tfilefilter& f : parse_filefilters(filter)) {
        GtkFileFilter* ff = gtk_file_filter_new();
        gtk_file_filter_set_name(ff, utf8(filefiltername(f)).c_str());
        for (auto& ext : f.exts) {
            if (ext == anyfile) {
                gtk_file_filter_add_pattern(ff, "*");
                continue;
            }
            gtk_file_filter_add_pattern(ff, ("*." + utf8(ext)).c_str());
            std::string upper = ext;  // file names on this system are case-sensitive
            for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // An extension is added again in upper case when that differs, so "png" matches both
            // *.png and *.PNG.
            if (upper != ext) gtk_file_filter_add_pattern(ff, ("*." + utf8(upper)).c_str());
        }
        gtk_file_chooser_add_filter(chooser, ff);
    }
    if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(fc), TRUE);
    // Paths are bytes on this system: handed to GTK and back unchanged so they still open.
    std::string start = path.empty() ? "." : path;
    // An empty path starts in ".". A directory opens as it is; otherwise the dialog opens in the
    // file's directory with the file named.
    if (g_file_test(start.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(chooser, start.c_str());
    } else {
        gchar* dir = g_path_get_dirname(start.c_str());
        gchar* base = g_path_get_basename(start.c_str());
        gtk_file_chooser_set_current_folder(chooser, dir);
        if (save) {
            // set_current_name takes a UTF-8 display name, not a file-system name. If the
            // conversion fails, the name field starts empty.
            gchar* name = g_filename_to_utf8(base, -1, nullptr, nullptr, nullptr);
            gtk_file_chooser_set_current_name(chooser, name ? name : "");
            g_free(name);
        } else {
            gtk_file_chooser_set_filename(chooser, start.c_str());
        }
        g_free(dir);
        g_free(base);
    }
    std::string chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(fc)) == GTK_RESPONSE_ACCEPT) {
        // Only an accepted dialog yields a name. It comes back as file-system bytes and is freed
        // with g_free.
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name) chosen = name;
        g_free(name);
    }
    g_object_unref(fc);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    return chosen;
}
