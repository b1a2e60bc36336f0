// The game's static state lives in structs of run state (base/RunState.h), which a fresh run makes
// anew all at once: a static kept anywhere else would carry one run into the next (random play
// restarts the game in the same process). So, in the game's folders:
//   - a class's static data member is a reference (into its struct of run state), a constexpr or
//     const constant, or listed below as state of the process, with why;
//   - every static reference is bound to a member of a RunStateSlot of its own source file, or to
//     another class's static reference;
//   - a source file keeps no variable of its own at namespace scope, nor a static one in a
//     function, but its RunStateSlots and constants (or one listed below).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> gameFolders = {"ads", "shell", "core", "motion", "flow"};

// Statics that outlive a run on purpose, by source (header and source file) and name.
struct ProcessState {
    std::string source, name, why;
};
const std::vector<ProcessState> processState = {
    {"core/ProgressTrace", "fd_",
     "the progress trace's file, which the program opens and closes around each run; the game only "
     "appends to it"},
    {"core/StencilMask", "mutex", "guards the cache below"},
    {"core/StencilMask", "cache",
     "masks prepared from stencil textures, checked against the texture's life and version at every "
     "use: a cache, what a run sees does not depend on it"},
};

// The text with comments, string and character literals blanked (line breaks kept, so positions
// still give line numbers).
std::string code(const std::string& text) {
    std::string out = text;
    enum { plain, line, block, quoted } state = plain;
    char quote = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const char c = out[k], next = k + 1 < out.size() ? out[k + 1] : '\0';
        switch (state) {
        case plain:
            if (c == '/' && next == '/') state = line;
            if (c == '/' && next == '*') state = block;
            // A quote after a letter or digit is a digit separator (20'000).
            if (c == '"' ||
                (c == '\'' && (k == 0 || !std::isalnum(static_cast<unsigned char>(out[k - 1]))))) {
                state = quoted;
                quote = c;
                continue;
            }
            if (state != plain) out[k] = ' ';
            break;
        case line:
            if (c == '\n')
                state = plain;
            else
                out[k] = ' ';
            break;
        case block:
            if (c == '*' && next == '/') {
                out[k] = out[k + 1] = ' ';
                ++k;
                state = plain;
            } else if (c != '\n') {
                out[k] = ' ';
            }
            break;
        case quoted:
            if (c == '\\') {
                out[k] = ' ';
                if (k + 1 < out.size()) out[++k] = ' ';
            } else if (c == quote) {
                state = plain;
            } else {
                out[k] = ' ';
            }
            break;
        }
    }
    return out;
}

// Drops template arguments and bracketed parts, so that what is left shows the declaration's own
// shape: "std::function<void()> f" becomes "std::function f".
std::string outerLevel(const std::string& declaration, const char* open = "<", const char* close = ">") {
    std::string out;
    int depth = 0;
    for (const char c : declaration) {
        if (std::string_view(open).find(c) != std::string_view::npos) {
            ++depth;
            continue;
        }
        if (std::string_view(close).find(c) != std::string_view::npos) {
            if (depth > 0) --depth;
            continue;
        }
        if (depth == 0) out += c;
    }
    return out;
}

bool hasWord(const std::string& text, const char* word) {
    return std::regex_search(text, std::regex(std::string("\\b") + word + "\\b"));
}

// A declaration of data (not a function) whose object can change: no constexpr, no reference, not
// a const object. Template arguments are dropped first.
bool changeableData(const std::string& declaration) {
    const std::string shape = outerLevel(declaration);
    if (shape.find('(') != std::string::npos) return false; // a function
    if (hasWord(shape, "constexpr") || shape.find('&') != std::string::npos) return false;
    if (hasWord(shape, "using") || hasWord(shape, "class") || hasWord(shape, "struct")) return false;
    const auto star = shape.rfind('*');
    const std::string object = star == std::string::npos ? shape : shape.substr(star);
    return !hasWord(object, "const");
}

// The name a declaration declares: the last word before its initialiser.
std::string declaredName(const std::string& declaration) {
    static const std::regex last(R"((\w+)\s*(\[[^\]]*\])?\s*$)");
    std::smatch m;
    std::string shape = outerLevel(declaration);
    shape = shape.substr(0, shape.find_first_of("={"));
    return std::regex_search(shape, m, last) ? m[1].str() : shape;
}

int lineAt(const std::string& text, std::size_t position) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(position), '\n'));
}

struct Found {
    std::string where; // file:line
    std::string name;
    std::string text;
};

// Every `static` declaration of changeable data: from the word to the first `;`, `{` or `=` outside
// brackets.
std::vector<Found> changeableStatics(const std::string& file, const std::string& text) {
    std::vector<Found> out;
    static const std::regex word(R"(\bstatic\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
        const std::size_t from = static_cast<std::size_t>(it->position());
        std::size_t to = from;
        int depth = 0;
        for (; to < text.size(); ++to) {
            const char c = text[to];
            if (c == '<' || c == '(' || c == '[') ++depth;
            if ((c == '>' || c == ')' || c == ']') && depth > 0) --depth;
            if (depth == 0 && (c == ';' || c == '{' || c == '=')) break;
        }
        const std::string declaration = text.substr(from, to - from);
        if (changeableData(declaration))
            out.push_back(
                {file + ":" + std::to_string(lineAt(text, from)), declaredName(declaration), declaration});
    }
    return out;
}

// The statements at namespace scope that declare changeable data (a RunStateSlot is the one
// variable a source may keep). Blocks are skipped; a function's body ends its statement.
std::vector<Found> changeableGlobals(const std::string& file, const std::string& text) {
    std::vector<Found> out;
    std::vector<bool> namespaces; // for each open brace: does it open a namespace
    std::string statement;
    std::size_t start = 0;
    const auto atNamespaceScope = [&] {
        return std::all_of(namespaces.begin(), namespaces.end(), [](bool n) { return n; });
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '#' && atNamespaceScope()) { // a preprocessor line
            k = text.find('\n', k);
            if (k == std::string::npos) break;
            continue;
        }
        if (c == '{') {
            const bool opensNamespace =
                atNamespaceScope() && std::regex_search(statement, std::regex(R"(\bnamespace\b|\bextern\b)"));
            if (atNamespaceScope() && opensNamespace) statement.clear();
            namespaces.push_back(opensNamespace);
            continue;
        }
        if (c == '}') {
            if (!namespaces.empty()) namespaces.pop_back();
            if (atNamespaceScope()) {
                // A function's body ends its statement; an initialiser's or a class's is followed by ';'.
                const auto next = text.find_first_not_of(" \t\n", k + 1);
                if (next == std::string::npos || (text[next] != ';' && text[next] != ',')) statement.clear();
            }
            continue;
        }
        if (!atNamespaceScope()) continue;
        if (c == ';') {
            const std::string s = std::regex_replace(statement, std::regex(R"(^\s+)"), "");
            const bool skip =
                s.empty() ||
                std::regex_search(
                    s,
                    std::regex(
                        R"(^(using|namespace|template|typedef|class|struct|enum|union|friend|static_assert|extern)\b)"));
            const bool slot = s.find("RunStateSlot<") != std::string::npos;
            if (!skip && !slot && !hasWord(s, "static") && changeableData(s))
                out.push_back({file + ":" + std::to_string(lineAt(text, start)), declaredName(s), s});
            statement.clear();
            continue;
        }
        if (statement.find_first_not_of(" \t\n") == std::string::npos) start = k;
        statement += c;
    }
    return out;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Source {
    std::string file; // relative to the tree's root
    std::string text; // as code(): no comments, no literals
};

std::vector<Source> gameSources() {
    std::vector<Source> out;
    const fs::path root = TINCT_SOURCE_DIR;
    for (const std::string& folder : gameFolders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                out.push_back(
                    {fs::relative(entry.path(), root).generic_string(), code(readText(entry.path()))});
        }
    return out;
}

// The file a finding is in, without its extension: the header and the source of a class.
std::string sourceOf(const Found& f) {
    const std::string file = f.where.substr(0, f.where.find(':'));
    return file.substr(0, file.rfind('.'));
}

bool isProcessState(const Found& f) {
    return std::any_of(processState.begin(), processState.end(),
                       [&](const ProcessState& p) { return p.source == sourceOf(f) && p.name == f.name; });
}

// Every changeable static and namespace-scope variable of the game's sources.
std::vector<Found> keptOutsideRunState(const std::vector<Source>& sources) {
    std::vector<Found> out;
    for (const Source& s : sources) {
        for (Found& f : changeableStatics(s.file, s.text))
            out.push_back(std::move(f));
        if (s.file.ends_with(".cpp"))
            for (Found& f : changeableGlobals(s.file, s.text))
                out.push_back(std::move(f));
    }
    return out;
}

TEST(RunStateTree, TheChecksSeeWhatKeepsStateAndWhatDoesNot) {
    struct Case {
        const char* text;
        std::vector<std::string> changeable; // the names found
    };
    const Case headers[] = {
        {"class A { static int count; };", {"count"}},
        {"class A { static std::function<void()> hook; };", {"hook"}},
        {"class A { static const char* name; };", {"name"}},
        {"class A { static inline std::vector<int> seen = {}; };", {"seen"}},
        {"class A { static std::map<int, std::string> byId; static bool on; };", {"byId", "on"}},
        {"class A { static int& count; static constexpr int most = 3; };", {}},
        {"class A { static const char* const name; static const std::string label; };", {}},
        {"class A { static void Describe(B<A>& c); static std::vector<std::vector<int>>\n    spots(int n); "
         "};",
         {}},
        {"class A { static_assert(sizeof(int) == 4); int n = static_cast<int>(2.0); };", {}},
        {"// static int count;\nconst char* t = \"static int count;\";", {}},
    };
    for (const Case& c : headers) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names;
        for (const Found& f : changeableStatics("a.h", code(c.text)))
            names.push_back(f.name);
        EXPECT_EQ(names, c.changeable);
    }
    const Case sources[] = {
        {"namespace {\nint frames = 0;\n}", {"frames"}},
        {"namespace {\nstd::vector<std::string> seen;\n}", {"seen"}},
        {"void f() {\n    static bool warned = false;\n}", {"warned"}},
        {"bool A::on = false;", {"on"}},
        {"namespace {\nengine::RunStateSlot<A::RunState> a(\"A\");\nconstexpr int n = 4;\n}\nbool& A::on = "
         "a.value.on;",
         {}},
        {"namespace {\nconst std::string key = \"Game\";\nusing Json = nlohmann::json;\nnamespace log = "
         "engine::log;\n}",
         {}},
        {"namespace {\nstruct Entry {\n    int n = 0;\n};\nint twice(int n) {\n    int k = n;\n    return k "
         "* "
         "2;\n}\n}\nconst B A::view{a.value.list, &G::name};",
         {}},
    };
    for (const Case& c : sources) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names;
        for (const Found& f : keptOutsideRunState({{"a.cpp", code(c.text)}}))
            names.push_back(f.name);
        EXPECT_EQ(names, c.changeable);
    }
}

TEST(RunStateTree, TheGameKeepsNoStaticStateOutsideItsRunStates) {
    const std::vector<Source> sources = gameSources();
    ASSERT_FALSE(sources.empty());
    std::set<std::string> processStateSeen;
    for (const Found& f : keptOutsideRunState(sources)) {
        if (isProcessState(f)) {
            processStateSeen.insert(sourceOf(f) + " " + f.name);
            continue;
        }
        ADD_FAILURE() << f.where << ": '" << f.name
                      << "' keeps state outside a struct of run state, so a restart would carry it over; "
                         "make it a member of its class's RunState (base/RunState.h) and the static a "
                         "reference to it";
    }
    for (const ProcessState& p : processState)
        EXPECT_TRUE(processStateSeen.contains(p.source + " " + p.name))
            << p.source << ": '" << p.name << "' is listed as state of the process but is not there any more";
}

TEST(RunStateTree, EveryStaticReferenceBindsIntoARunStateSlotOfItsFile) {
    // Type& Class::name = what;
    static const std::regex definition(R"(([\w:<>,\s]+)&\s*(\w+)::(?!operator\b)(\w+)\s*=\s*([^;{]+);)");
    static const std::regex intoSlot(R"(^(\w+)\.value\.\w+$)");
    static const std::regex anotherReference(R"(^\w+::\w+$)");
    static const std::regex slotDeclared(R"(RunStateSlot<[\w:]+>\s+(\w+)\s*[({])");
    int references = 0;
    for (const Source& s : gameSources()) {
        if (!s.file.ends_with(".cpp")) continue;
        std::set<std::string> slots;
        for (auto it = std::sregex_iterator(s.text.begin(), s.text.end(), slotDeclared);
             it != std::sregex_iterator(); ++it)
            slots.insert((*it)[1].str());
        for (auto it = std::sregex_iterator(s.text.begin(), s.text.end(), definition);
             it != std::sregex_iterator(); ++it) {
            const std::string what = std::regex_replace((*it)[4].str(), std::regex(R"(^\s+|\s+$)"), "");
            const std::string where =
                s.file + ":" + std::to_string(lineAt(s.text, static_cast<std::size_t>(it->position())));
            ++references;
            std::smatch m;
            if (std::regex_match(what, m, intoSlot) && slots.contains(m[1].str())) continue;
            if (std::regex_match(what, anotherReference)) continue;
            ADD_FAILURE() << where << ": " << (*it)[2] << "::" << (*it)[3] << " is bound to '" << what
                          << "', not to a member of a RunStateSlot declared in " << s.file;
        }
    }
    EXPECT_GT(references, 20) << "the game's statics are references into its run states";
}

} // namespace
