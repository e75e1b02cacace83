// File system queries: path separators, file kinds, deletion and directory listings.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/platform.hpp"

std::string file_path(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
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
