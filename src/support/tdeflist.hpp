// A list of definitions read from a file, comparable between two readings.
#pragma once

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

// Two readings of one file make different objects, so the lists compare by what tells the
// definitions apart: the same classes in the same order, with the same ids, names and
// products where the class has them.
template <class T>
class tdeflist : public std::vector<std::shared_ptr<T>> {
public:
    bool operator==(const tdeflist& o) const {
        return std::equal(this->begin(), this->end(), o.begin(), o.end(), same);
    }

private:
    static bool same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (!a || !b) return a == b;
        const T& x = *a;
        const T& y = *b;
        if (typeid(x) != typeid(y)) return false;
        if constexpr (requires { x.id; })
            if (x.id != y.id) return false;
        if constexpr (requires { x.name; })
            if (x.name != y.name) return false;
        if constexpr (requires { x.craft; })
            if (x.craft != y.craft || x.duration != y.duration) return false;
        return true;
    }
};
