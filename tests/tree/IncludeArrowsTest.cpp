// The layers of the tree, bottom up, and what each may include: every #include "..." of every
// source file must point down (or sideways within its own folder). A wrong include fails here
// with the file, its line and the arrows its folder has.
//
//   base -> engine (and its ports) -> platform's interfaces -> its services, downloads, assets and the two
//   device sets (headless, sdl) as peers -> ads -> shell -> core -> motion -> flow -> app

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's layer: its top folder, or for platform/ its subfolder (the interfaces themselves sit
// at the top of platform/).
std::string layerOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return path;
    const std::string top = path.substr(0, slash);
    if (top != "platform") return top;
    const auto second = path.find('/', slash + 1);
    return second == std::string::npos ? path : path.substr(0, second);
}

const std::set<std::string> game = {"ads", "shell", "core", "motion", "flow"};

std::set<std::string> with(std::set<std::string> below, std::initializer_list<const char*> more) {
    for (const char* m : more)
        below.insert(m);
    return below;
}

const std::map<std::string, std::set<std::string>>& arrows() {
    static const std::map<std::string, std::set<std::string>> a = [] {
        std::map<std::string, std::set<std::string>> m;
        m["base"] = {"base"};
        m["engine"] = {"base", "engine"};
        m["platform"] = {"base", "platform"};
        for (const char* s : {"platform/store", "platform/log", "platform/analytics", "platform/ads",
                              "platform/http", "platform/demo"})
            m[s] = {"base", "platform", s};
        for (const char* s : {"platform/assets", "platform/headless", "platform/sdl"})
            m[s] = {"base", "engine", "platform", s};
        const std::set<std::string> api = {"base", "engine", "platform"};
        m["ads"] = with(api, {"ads"});
        m["shell"] = with(m["ads"], {"shell"});
        m["core"] = with(m["shell"], {"core"});
        m["motion"] = with(m["core"], {"motion"});
        m["flow"] = with(m["motion"], {"flow"});
        m["app"] = with(m["flow"], {"app", "platform/store", "platform/log", "platform/analytics",
                                    "platform/ads", "platform/http", "platform/demo", "platform/assets",
                                    "platform/headless", "platform/sdl"});
        m["bench"] = with(m["app"], {"bench"});
        m["fuzz"] = with(m["app"], {"fuzz"});
        m["tools"] = {"tools"};
        return m;
    }();
    return a;
}

struct Breach {
    std::string where; // file:line
    std::string include;
};

std::vector<Breach> breaches(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Breach> out;
    for (const auto& [folder, allowed] : arrows()) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            if (layerOf(fs::path(file).parent_path().generic_string()) != folder)
                continue; // a sub-layer's own
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                if (target.find('/') == std::string::npos) continue; // beside the file (tools)
                if (!allowed.contains(layerOf(fs::path(target).parent_path().generic_string())))
                    out.push_back({file + ":" + std::to_string(n), target});
            }
        }
    }
    return out;
}

TEST(IncludeArrows, EveryIncludeOfTheTreePointsDown) {
    const fs::path root = TINCT_SOURCE_DIR;
    const auto found = breaches(root);
    for (const Breach& b : found) {
        std::string may;
        const std::string folder =
            layerOf(fs::path(b.where.substr(0, b.where.find(':'))).parent_path().generic_string());
        for (const std::string& a : arrows().at(folder))
            may += (may.empty() ? "" : ", ") + a;
        ADD_FAILURE() << b.where << " includes " << b.include << ", but " << folder << " may include only "
                      << may;
    }
    EXPECT_TRUE(found.empty());
}

// The arrows themselves: no layer reaches one above it, so no loop can form round several.
TEST(IncludeArrows, TheLayersFormNoLoop) {
    const std::vector<std::string> order = {"base", "engine", "platform", "ads", "shell",
                                            "core", "motion", "flow",     "app"};
    for (std::size_t low = 0; low < order.size(); ++low)
        for (std::size_t high = low + 1; high < order.size(); ++high)
            EXPECT_FALSE(arrows().at(order[low]).contains(order[high]))
                << order[low] << " reaches " << order[high];
}

TEST(IncludeArrows, LayersAreTopFoldersAndPlatformSubfolders) {
    EXPECT_EQ(layerOf("engine/components"), "engine");
    EXPECT_EQ(layerOf("engine/ports"), "engine");
    EXPECT_EQ(layerOf("platform"), "platform");
    EXPECT_EQ(layerOf("platform/sdl"), "platform/sdl");
    EXPECT_EQ(layerOf("core"), "core");
}

} // namespace
