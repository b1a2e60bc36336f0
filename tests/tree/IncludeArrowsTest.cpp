// The layers of cmake/layers.txt against every #include "..." of the tree: a file may include the
// headers of its own layer and of the layers its layer uses, directly or through another, and a
// wrong include fails here with the file, its line and the folders its layer may include. The
// arrows themselves form no loop, each is taken by some include, and no test program reaches a
// game layer above its own. CMake reads the same file (cmake/Layers.cmake): the two readings agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path root = TINCT_SOURCE_DIR;

struct Layer {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> uses;
    bool shared = false; // checked as part of every file that includes it, not on its own
};

struct Layers {
    std::vector<Layer> list;
    std::string error; // empty when the file reads

    const Layer* find(const std::string& name) const {
        for (const Layer& l : list)
            if (l.name == name) return &l;
        return nullptr;
    }
    // The layer a folder is listed in; null when none lists it.
    const Layer* holding(const std::string& folder) const {
        for (const Layer& l : list)
            if (std::find(l.folders.begin(), l.folders.end(), folder) != l.folders.end()) return &l;
        return nullptr;
    }
    // Every layer the named one uses, directly or through another, itself not among them unless
    // through a loop.
    std::set<std::string> reach(const std::string& name) const {
        std::set<std::string> seen;
        std::vector<std::string> next = {name};
        while (!next.empty()) {
            const Layer* l = find(next.back());
            next.pop_back();
            if (!l) continue;
            for (const std::string& u : l->uses)
                if (seen.insert(u).second) next.push_back(u);
        }
        return seen;
    }
};

// As cmake/Layers.cmake reads it: comment lines (#) and blank ones skipped, a line that starts
// with a space or a tab going on from the one before, then a name, FOLDERS..., USES... and SHARED.
Layers readLayers(std::istream& in) {
    std::vector<std::string> joined;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (first > 0 && !joined.empty())
            joined.back() += " " + line;
        else
            joined.push_back(line);
    }
    Layers layers;
    for (const std::string& text : joined) {
        std::istringstream words(text);
        Layer l;
        words >> l.name;
        std::vector<std::string>* into = nullptr;
        for (std::string w; words >> w;) {
            if (w == "FOLDERS")
                into = &l.folders;
            else if (w == "USES")
                into = &l.uses;
            else if (w == "SHARED")
                l.shared = true;
            else if (into)
                into->push_back(w);
            else
                layers.error += "the line of " + l.name + " has '" + w + "' before FOLDERS; ";
        }
        if (l.folders.empty()) layers.error += "the line of " + l.name + " names no folders; ";
        if (layers.find(l.name)) layers.error += l.name + " has two lines; ";
        layers.list.push_back(std::move(l));
    }
    for (const Layer& l : layers.list)
        for (const std::string& u : l.uses)
            if (!layers.find(u)) layers.error += l.name + " uses " + u + ", which has no line; ";
    return layers;
}

const Layers& treeLayers() {
    static const Layers layers = [] {
        std::ifstream in(root / "cmake" / "layers.txt");
        return readLayers(in);
    }();
    return layers;
}

// One line a layer, as the build's configure step writes what it read.
std::string canonical(const Layers& layers) {
    std::string out;
    for (const Layer& l : layers.list) {
        out += l.name + " FOLDERS";
        for (const std::string& f : l.folders)
            out += " " + f;
        out += " USES";
        for (const std::string& u : l.uses)
            out += " " + u;
        out += l.shared ? " SHARED\n" : "\n";
    }
    return out;
}

bool isSource(const fs::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}

// The folders of the tree that hold sources, relative to the root (the build folders and hidden
// ones left out).
std::set<std::string> sourceFolders() {
    std::set<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || (it.depth() == 0 && name == "build"))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            out.insert(fs::relative(it->path().parent_path(), root).generic_string());
    }
    return out;
}

// Where an include leads: the tree's own file, or a test folder's (tests/ is on the test
// programs' include path too); empty when there is no such file.
fs::path resolve(const std::string& include) {
    if (fs::exists(root / include)) return include;
    if (fs::exists(root / "tests" / include)) return fs::path("tests") / include;
    return {};
}

struct Breach {
    std::string where; // file:line, and the shared headers it went through
    std::string include;
    std::string layer;
    std::string fault; // empty: a layer it may not include
};

struct Walk {
    std::vector<Breach> breaches;
    std::map<std::string, std::set<std::string>> taken; // layer -> the layers its includes reach
};

// Checks the includes of one file as part of `layer`, following shared headers into theirs.
void walkFile(const Layers& layers, const std::string& layer, const fs::path& file, const std::string& via,
              std::set<std::string>& sharedSeen, Walk& walk) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::set<std::string> reach = layers.reach(layer);
    std::ifstream in(root / file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        if (target.find('/') == std::string::npos) continue; // beside the file
        const fs::path found = resolve(target);
        const std::string where = via + file.generic_string() + ":" + std::to_string(n);
        if (found.empty()) {
            walk.breaches.push_back({where, target, layer, "which is no file of the tree"});
            continue;
        }
        const Layer* to = layers.holding(found.parent_path().generic_string());
        if (to && to->shared) {
            if (sharedSeen.insert(found.generic_string()).second)
                walkFile(layers, layer, found, where + ", through ", sharedSeen, walk);
            continue;
        }
        if (to) walk.taken[layer].insert(to->name);
        if (!to || (to->name != layer && !reach.contains(to->name)))
            walk.breaches.push_back({where, target, layer, ""});
    }
}

Walk walkTree(const Layers& layers) {
    Walk walk;
    for (const Layer& l : layers.list) {
        if (l.shared) continue;
        for (const std::string& folder : l.folders) {
            if (!fs::is_directory(root / folder)) continue;
            for (const auto& entry : fs::directory_iterator(root / folder)) {
                if (!entry.is_regular_file() || !isSource(entry.path())) continue;
                std::set<std::string> sharedSeen;
                walkFile(layers, l.name, fs::relative(entry.path(), root), "", sharedSeen, walk);
            }
        }
    }
    return walk;
}

std::string mayInclude(const Layers& layers, const std::string& name) {
    std::set<std::string> names = layers.reach(name);
    names.insert(name);
    std::set<std::string> folders;
    for (const Layer& l : layers.list)
        if (names.contains(l.name) || l.shared) folders.insert(l.folders.begin(), l.folders.end());
    std::string out;
    for (const std::string& f : folders)
        out += (out.empty() ? "" : ", ") + f;
    return out;
}

TEST(IncludeArrows, TheLayersFileReads) {
    EXPECT_EQ(treeLayers().error, "");
    EXPECT_GT(treeLayers().list.size(), 10u);
}

// The configure step writes what CMake read; a line the two readers take differently would link
// one graph and check another.
TEST(IncludeArrows, CMakeReadsTheSameLayers) {
    std::ifstream in(TINCT_LAYERS_AS_CMAKE_READ);
    ASSERT_TRUE(in) << "no " << TINCT_LAYERS_AS_CMAKE_READ;
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), canonical(treeLayers()));
}

TEST(IncludeArrows, EveryFolderWithSourcesIsInOneLayer) {
    std::map<std::string, int> listed;
    for (const Layer& l : treeLayers().list)
        for (const std::string& f : l.folders) {
            ++listed[f];
            EXPECT_TRUE(fs::is_directory(root / f)) << l.name << " lists " << f << ", which is not a folder";
        }
    for (const std::string& folder : sourceFolders())
        EXPECT_EQ(listed[folder], 1) << folder << " holds sources: cmake/layers.txt must list it in one line";
}

TEST(IncludeArrows, EveryIncludeOfTheTreePointsDown) {
    const Walk walk = walkTree(treeLayers());
    for (const Breach& b : walk.breaches) {
        if (!b.fault.empty())
            ADD_FAILURE() << b.where << " includes " << b.include << ", " << b.fault;
        else
            ADD_FAILURE() << b.where << " includes " << b.include << ", but " << b.layer
                          << " may include only " << mayInclude(treeLayers(), b.layer);
    }
    EXPECT_TRUE(walk.breaches.empty());
}

// An arrow no include takes says a layer needs what it does not: the graph is what the code needs.
TEST(IncludeArrows, EveryArrowIsTakenBySomeInclude) {
    const Walk walk = walkTree(treeLayers());
    for (const Layer& l : treeLayers().list) {
        const auto taken = walk.taken.find(l.name);
        for (const std::string& u : l.uses)
            EXPECT_TRUE(taken != walk.taken.end() && taken->second.contains(u))
                << l.name << " uses " << u << ", but no include of " << l.name << " leads there";
    }
}

TEST(IncludeArrows, TheLayersFormNoLoop) {
    for (const Layer& l : treeLayers().list)
        EXPECT_FALSE(treeLayers().reach(l.name).contains(l.name)) << l.name << " reaches itself";
}

// tests/<area> tests its area's layer over the platform's implementations it runs on; a game
// layer above the area's would make the program link (and relink for) code it does not test.
TEST(IncludeArrows, NoTestProgramReachesALayerAboveItsOwn) {
    const Layers& layers = treeLayers();
    auto onPlatform = [](const Layer& l) {
        return std::all_of(l.folders.begin(), l.folders.end(),
                           [](const std::string& f) { return f.starts_with("platform/"); });
    };
    for (const Layer& program : layers.list) {
        if (!program.name.starts_with("test_")) continue;
        const Layer* area = layers.find("tinct_" + program.name.substr(5));
        if (!area || onPlatform(*area)) continue; // tests/platform, tests/sdl, tests/crash...
        for (const std::string& reached : layers.reach(program.name)) {
            const Layer* r = layers.find(reached);
            if (!r || r == area || onPlatform(*r)) continue;
            EXPECT_FALSE(layers.reach(reached).contains(area->name))
                << program.name << " reaches " << reached << ", a layer above " << area->name;
        }
    }
}

// The rules on a small graph of their own, so that each can be seen to fail.
TEST(IncludeArrows, TheRulesCatchWhatTheyAreFor) {
    std::istringstream text(R"(# comment
low  FOLDERS low
mid  FOLDERS mid mid/sub   USES low
top  FOLDERS top
     USES mid
loop FOLDERS loop USES loop
bad  FOLDERS b USES nowhere
)");
    const Layers layers = readLayers(text);
    EXPECT_EQ(layers.error, "bad uses nowhere, which has no line; ");
    ASSERT_TRUE(layers.find("top"));
    EXPECT_EQ(layers.find("top")->uses, std::vector<std::string>{"mid"}) << "a continued line";
    EXPECT_EQ(layers.reach("top"), (std::set<std::string>{"mid", "low"}));
    EXPECT_FALSE(layers.reach("low").contains("top"));
    EXPECT_TRUE(layers.reach("loop").contains("loop"));
    ASSERT_TRUE(layers.holding("mid/sub"));
    EXPECT_EQ(layers.holding("mid/sub")->name, "mid");
    EXPECT_FALSE(layers.holding("mid/other"));
}

} // namespace
