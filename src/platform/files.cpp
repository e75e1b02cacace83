// File system work: path separators, file kinds, deletion, listings and safe replacement.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/platform.hpp"

std::string file_path(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

std::string file_folder(const std::string& path) {
    const std::string p = file_path(path);
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

int32_t file_type(const std::string& path) {
    const std::string p = file_path(path);
    if (p.empty()) return 0;
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return 0;
    if (S_ISDIR(st.st_mode)) return 2;
    return S_ISREG(st.st_mode) ? 1 : 0;
}

int32_t file_delete(const std::string& path) {
    const std::string p = file_path(path);
    // Only files: a directory named by mistake must never be removed.
    if (file_type(p) != 1) return 0;
    return ::unlink(p.c_str()) == 0 ? 1 : 0;
}

int32_t dir_change(const std::string& path) {
    const std::string p = file_path(path);
    return !p.empty() && ::chdir(p.c_str()) == 0 ? 1 : 0;
}

std::string dir_current() {
    std::vector<char> buf(256);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

std::vector<std::string> dir_list(const std::string& path) {
    std::vector<std::string> names;
    const std::string p = path.empty() ? std::string(".") : file_path(path);
    DIR* d = ::opendir(p.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    // The system gives no order; a sorted list keeps menus and tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------------------
// Safe replacement

namespace {

bool writeall(int fd, const std::vector<uint8_t>& bytes) {
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A device or a pipe is written where it is: a rename would put a plain file in its place.
bool writeinplace(const std::string& p, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = writeall(fd, bytes);
    return ::close(fd) == 0 && ok;
}

// A new file beside the target that no one else uses. New files get the usual permissions
// (the umask applies); a replacement keeps the old file's.
int opentemporary(const std::string& target, const struct stat* old, std::string& tmp) {
    const std::string folder = file_folder(target);
    const std::string name = target.substr(target.find_last_of('/') + 1);
    static unsigned serial = 0;
    for (int tries = 0; tries < 100; ++tries) {
        tmp = folder + "/." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (old && ::fchmod(fd, old->st_mode & 07777) != 0) {
                ::close(fd);
                ::unlink(tmp.c_str());
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Flushes the folder so that the rename itself is on the disk. File systems that cannot
// flush a folder (EINVAL) keep it as safe as they can.
bool syncfolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

// Where a symbolic link points: the file it names is replaced, the link stays a link.
std::string realtarget(const std::string& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char* real = ::realpath(p.c_str(), nullptr);
    if (!real) return p;
    std::string r = real;
    std::free(real);
    return r;
}

}  // namespace

bool file_writesafe(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    const std::string p = realtarget(file_path(path));
    struct stat st {};
    const bool exists = ::stat(p.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    if (exists && !S_ISREG(st.st_mode)) return writeinplace(p, bytes);
    std::string tmp;
    const int fd = opentemporary(p, exists ? &st : nullptr, tmp);
    if (fd < 0) return false;
    bool ok = writeall(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), p.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new content is in place; a folder that cannot be flushed may still lose the rename
    // in a crash, which the caller hears about.
    return syncfolder(file_folder(p));
}

std::string sys_programpath(const std::string& argv0, const std::string& selflink) {
    char buf[4096];
    const ssize_t n = readlink(selflink.c_str(), buf, sizeof(buf) - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : argv0;
}

// ---------------------------------------------------------------------------------------
// The user's folders

int32_t dir_make(const std::string& path) {
    const std::string p = file_path(path);
    if (p.empty()) return 0;
    if (file_type(p) == 2) return 1;
    const std::string parent = file_folder(p.back() == '/' ? p.substr(0, p.size() - 1) : p);
    if (parent != p && parent != "." && parent != "/" && !dir_make(parent)) return 0;
    // Saves and settings are the user's own: nobody else needs to read them.
    if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    return file_type(p) == 2 ? 1 : 0;
}

namespace {

std::string envpath(const char* name) {
    const char* v = std::getenv(name);
    // Relative paths in these variables are invalid and must be ignored.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string withslash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted absolute path or one
// starting with "$HOME/".
std::string userdirsentry(const std::string& file, const std::string& home) {
    const tstreamref s = file_read(file);
    if (!s) return std::string();
    std::string found;
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (const uint8_t b : s->bytes()) found += static_cast<char>(b);
    file_close(s);
    std::string value;
    size_t at = 0;
    while ((at = found.find(key, at)) != std::string::npos) {
        if (at == 0 || found[at - 1] == '\n') {
            const size_t start = at + key.size();
            const size_t end = found.find('"', start);
            if (end != std::string::npos) value = found.substr(start, end - start);
        }
        at += key.size();
    }
    if (value.rfind("$HOME/", 0) == 0) return home.empty() ? std::string() : home + value.substr(5);
    if (value == "$HOME") return home;
    return !value.empty() && value[0] == '/' ? value : std::string();
}

}  // namespace

std::string sys_userfolder(const std::string& app) {
    std::string base = envpath("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = envpath("HOME");
        if (home.empty()) {
            const passwd* pw = ::getpwuid(::getuid());
            if (pw && pw->pw_dir && pw->pw_dir[0] == '/') home = pw->pw_dir;
        }
        if (home.empty()) return std::string();
        base = withslash(home) + ".local/share";
    }
    return withslash(base) + app + "/";
}

std::string sys_picturesfolder() {
    const std::string home = envpath("HOME");
    std::string dir = envpath("XDG_PICTURES_DIR");
    if (dir.empty()) {
        std::string config = envpath("XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = withslash(home) + ".config";
        if (!config.empty()) dir = userdirsentry(withslash(config) + "user-dirs.dirs", home);
    }
    // A pictures folder set to the home itself means "none" to the desktop.
    if (dir.empty() || withslash(dir) == withslash(home) || file_type(dir) != 2) return std::string();
    return withslash(dir);
}
