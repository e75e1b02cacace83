// What must hold of a running world at any day change, checked from scratch.
#pragma once

#include <string>
#include <vector>

// Each check recomputes a kept quantity from what stands in the world and compares: the
// objects' places, the tree and animal counts, the outstanding materials, the tiles' light
// and warmth stamps, the rescue total, the castaway's meters, finite numbers everywhere and
// the path search's scratch fields, the water in the irrigation, the open chest. A check that fails says what and where; the list is
// empty when everything holds.
class tinvariants {
public:
    static std::vector<std::string> check();

    static void places(std::vector<std::string>& out);
    static void counts(std::vector<std::string>& out);
    static void materials(std::vector<std::string>& out);
    static void stamps(std::vector<std::string>& out);
    static void rescue(std::vector<std::string>& out);
    static void meters(std::vector<std::string>& out);
    static void scratch(std::vector<std::string>& out);
    static void water(std::vector<std::string>& out);
    static void chests(std::vector<std::string>& out);

    // Saving, loading the bytes into a fresh world and saving that again gives the same
    // bytes. The loaded world replaces the running one, as a quick load does, so it runs
    // apart from the others, once the world has passed them.
    static void roundtrip(std::vector<std::string>& out);
};
