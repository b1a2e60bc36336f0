// Broken scene files: each fault fails the parse with one message that names the file, the
// object, the component and the field where it sits.

#include "SceneProbes.h"

#include "engine/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: a broken scene file and what its error message must say. Each row runs as
// a test of its own, named after its label, so a failure points straight at the fault.
struct Fault {
    // Also the source of the test's name, in which characters other than letters and digits become
    // underscores. Labels must therefore differ in more than punctuation, because googletest
    // refuses two tests of the same name.
    const char* what;
    // The whole file, not just the faulty setting, since some rows are not valid JSON at all. It
    // is an owning string because most rows are put together at run time by the helpers below.
    std::string text;
    // They are looked for one by one, so their order in the message is not checked. A row without
    // fragments would still check that the parse fails with one line starting with the file name.
    std::vector<std::string> fragments; // each must appear in the message
};

// One root "A" with a KindsProbe whose settings are `settings`, a child "Kid" with a Button, and a
// second root "B" without components.
std::string probeScene(const std::string& settings) {
    // The comma after "type" is added here, so settings come without a leading one. The fixed
    // objects give the reference rows something to miss: "button": "A" finds an object that has no
    // Button, a binding to "B" finds one without a KindsProbe, and "A/Missing" finds no object at
    // all.
    return R"({"objects": [
        {"name": "A", "components": [{"type": "KindsProbe")" +
           (settings.empty() ? "" : ", " + settings) + R"(}],
         "children": [{"name": "Kid", "components": [{"type": "Button"}]}]},
        {"name": "B"}]})";
}

// The body becomes the "action" setting of the KindsProbe on A, so the faults are reported under
// 'action' or a part of it, such as 'action.op'. Faults in a list of bindings go through
// probeScene with "calls" instead.
std::string binding(const std::string& body) {
    return probeScene(R"("action": {)" + body + "}");
}

// The table is built on the first call, so it does not depend on the order in which globals are
// initialised. Googletest asks for it while it registers the tests, before SetUpTestSuite has run,
// so rows may hold only text and must not need the component classes. Each row should hold a
// single fault, because the parse reports one message and a second fault could hide the one meant.
const std::vector<Fault>& faults() {
    static const std::vector<Fault> table = {
        // The document.
        {"syntax error, with its line",
         "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}",
         {"level.json: JSON syntax error at line 3, column 14 (byte 31)"}},
        {"truncated text", R"({"objects": [{"name": "A")", {"JSON syntax error", "unexpected end of input"}},
        {"not an object at the top", "[1, 2]", {"level.json: expected a JSON object", "an array of 2"}},
        {"unknown top-level key", R"({"object": []})", {"level.json: unknown key 'object'"}},
        {"objects not a list",
         R"({"objects": {"name": "A"}})",
         {"field 'objects': expected a list of objects"}},

        // Objects.
        {"missing name",
         R"({"objects": [{"name": "A", "children": [{"active": true}]}]})",
         {"level.json: object 'A/[0]': missing \"name\""}},
        {"name not a text",
         R"({"objects": [{"name": 3}]})",
         {"object '[0]', field 'name': expected a text, got 3"}},
        {"empty name", R"({"objects": [{"name": ""}]})", {"a name must not be empty"}},
        {"slash in a name", R"({"objects": [{"name": "A/B"}]})", {"a name must not contain '/'"}},
        {"duplicate child names",
         R"({"objects": [{"name": "A", "children": [{"name": "K"}, {"name": "K"}]}]})",
         {"level.json: object 'A': duplicate name 'K' among its children"}},
        {"duplicate root names",
         R"({"objects": [{"name": "A"}, {"name": "A"}]})",
         {"level.json: duplicate name 'A' among the scene's objects"}},
        {"duplicate template names",
         R"({"templates": [{"name": "T"}, {"name": "T"}]})",
         {"duplicate name 'T' among the templates"}},
        {"misspelt object key",
         R"({"objects": [{"name": "A", "positon": [0, 0]}]})",
         {"level.json: object 'A': unknown key 'positon'"}},
        {"bad position",
         R"({"objects": [{"name": "A", "position": [0]}]})",
         {"object 'A', field 'position': expected [x, y, z] or [x, y], got an array of 1"}},
        {"bad active flag",
         R"({"objects": [{"name": "A", "active": "yes"}]})",
         {"field 'active': expected true or false"}},
        {"child that survives scene loads",
         R"({"objects": [{"name": "A", "children": [{"name": "K", "survivesSceneLoad": true}]}]})",
         {"object 'A/K', field 'survivesSceneLoad': only a root object survives scene loads"}},
        {"nested too deep",
         [] {
             // The innermost object. Each object has a single child, so the repeated name "N"
             // never clashes among siblings and depth is the only fault.
             std::string s = R"({"name": "N"})";
             // Seventy wrappings around the innermost object give 71 levels, which is past the
             // limit of 64 named in the message.
             for (int i = 0; i < 70; ++i)
                 s = R"({"name": "N", "children": [)" + s + "]}";
             return R"({"objects": [)" + s + "]}";
         }(),
         {"nested more than 64 deep"}},

        // Components.
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"level.json: object 'A', component 'Nope': unknown component type 'Nope'"}},
        {"component without type",
         R"({"objects": [{"name": "A", "components": [{"enabled": true}]}]})",
         {"object 'A', component '[0]': missing \"type\""}},
        {"unknown field",
         probeScene(R"("cuont": 1)"),
         {"level.json: object 'A', component 'KindsProbe', field 'cuont': unknown field 'cuont' of "
          "KindsProbe"}},
        {"fault inside a template",
         R"({"templates": [{"name": "T", "children": [{"name": "Kid", "components": [{"type": "KindsProbe", "count": true}]}]}]})",
         {"level.json: template 'T/Kid', component 'KindsProbe', field 'count': expected an integer, got "
          "true"}},

        // Plain values.
        {"fraction for an integer",
         probeScene(R"("count": 2.5)"),
         {"field 'count': expected an integer, got 2.5"}},
        {"text for an integer", probeScene(R"("count": "3")"), {"expected an integer, got \"3\""}},
        {"integer above 32 bits",
         probeScene(R"("count": 2147483648)"),
         {"field 'count': integer out of range"}},
        {"integer below 32 bits", probeScene(R"("count": -2147483649)"), {"integer out of range"}},
        {"huge unsigned integer", probeScene(R"("count": 18446744073709551615)"), {"integer out of range"}},
        {"whole number beyond 64 bits",
         probeScene(R"("count": 99999999999999999999)"),
         {"field 'count': integer out of range: 1e+20 (a whole number here is -2147483648 to 2147483647)"}},
        {"number beyond any range",
         "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"KindsProbe\", \"speed\": "
         "-1e400}]}]}",
         {"level.json: number too large at line 2, column 64: -1e400"}},
        {"text for a number", probeScene(R"("speed": "fast")"), {"field 'speed': expected a number"}},
        {"number beyond float", probeScene(R"("speed": 1e39)"), {"field 'speed': number out of range"}},
        {"number for a bool", probeScene(R"("flag": 1)"), {"field 'flag': expected true or false, got 1"}},
        {"number for a text", probeScene(R"("label": 5)"), {"field 'label': expected a text"}},
        {"colour with three channels",
         probeScene(R"("tint": [1, 0, 0])"),
         {"field 'tint': expected a colour"}},
        {"colour channel above 1",
         probeScene(R"("tint": [1, 0, 0, 2])"),
         {"field 'tint[3]': colour channel outside 0 to 1"}},
        {"colour with a bad hex digit",
         probeScene(R"("tint": "#12345G")"),
         {"field 'tint': expected a colour"}},
        {"colour named in words", probeScene(R"("tint": "red")"), {"expected a colour", "\"red\""}},
        {"short 2D vector", probeScene(R"("size": [1])"), {"field 'size': expected [x, y]"}},
        {"long 3D vector",
         probeScene(R"("offset": [1, 2, 3, 4])"),
         {"field 'offset': expected [x, y, z] or [x, y]"}},
        {"text in a vector", probeScene(R"("offset": [1, "2"])"), {"field 'offset[1]': expected a number"}},
        {"list that is not an array",
         probeScene(R"("numbers": 3)"),
         {"field 'numbers': expected a list, got 3"}},
        {"bad list element",
         probeScene(R"("numbers": [1, "x"])"),
         {"field 'numbers[1]': expected an integer"}},

        // References.
        {"dangling object path",
         probeScene(R"("target": "A/Missing")"),
         {"field 'target': no object 'A/Missing' in the scene"}},
        {"dangling root path", probeScene(R"("target": "Z")"), {"no object 'Z' in the scene"}},
        {"dangling template",
         probeScene(R"("target": {"template": "Nope"})"),
         {"field 'target': no template named 'Nope'"}},
        {"object reference of the wrong form",
         probeScene(R"("target": 5)"),
         {"expected an object path or {\"template\": name}"}},
        {"object reference with a stray key",
         probeScene(R"("target": {"template": "T", "x": 1})"),
         {"unknown key 'x'"}},
        {"object without the component",
         probeScene(R"("button": "A")"),
         {"field 'button': object 'A' has no Button component"}},
        {"dangling object list element",
         probeScene(R"("objects": ["A", "Q"])"),
         {"field 'objects[1]': no object 'Q'"}},
        {"missing sprite",
         probeScene(R"("picture": "nope")"),
         {"field 'picture': no sprite named 'nope' among the assets"}},
        {"sprite given by number", probeScene(R"("picture": 1)"), {"field 'picture': expected a text"}},
        {"missing clip",
         probeScene(R"("sound": "boom")"),
         {"field 'sound': no audio clip named 'boom' among the assets"}},
        {"template path outside the template",
         R"({"objects": [{"name": "A"}], "templates": [{"name": "T", "components": [{"type": "KindsProbe", "target": "A"}]}]})",
         {"template 'T', component 'KindsProbe', field 'target': no object 'A' in template 'T'"}},
        {"dangling path inside a template",
         R"({"templates": [{"name": "T", "components": [{"type": "KindsProbe", "target": "T/Nope"}]}]})",
         {"no object 'T/Nope' in template 'T'"}},

        // Bindings.
        {"unknown operation",
         binding(R"("target": "A", "component": "KindsProbe", "op": "Foo")"),
         {"level.json: object 'A', component 'KindsProbe', field 'action.op': unknown operation 'Foo' of "
          "KindsProbe"}},
        {"unknown operation in a list",
         probeScene(R"("calls": [{"target": "A", "component": "KindsProbe", "op": "Poke"},
                                 {"target": "A", "component": "KindsProbe", "op": "Foo"}])"),
         {"field 'calls[1].op': unknown operation 'Foo' of KindsProbe"}},
        {"unknown binding class",
         binding(R"("target": "A", "component": "Nope", "op": "Poke")"),
         {"field 'action.component': unknown component type 'Nope'"}},
        {"target without the class",
         binding(R"("target": "B", "component": "KindsProbe", "op": "Poke")"),
         {"field 'action.component': object 'B' has no KindsProbe component"}},
        {"dangling binding target",
         binding(R"("target": "A/Q", "component": "KindsProbe", "op": "Poke")"),
         {"field 'action.target': no object 'A/Q' in the scene"}},
        {"null binding target",
         binding(R"("target": null, "component": "KindsProbe", "op": "Poke")"),
         {"field 'action.target': a binding needs a target object"}},
        {"binding without op",
         binding(R"("target": "A", "component": "KindsProbe")"),
         {"the binding has no \"op\""}},
        {"binding with a stray key",
         binding(R"("target": "A", "component": "KindsProbe", "op": "Poke", "args": 1)"),
         {"field 'action': unknown key 'args'"}},
        {"enumeration member unknown",
         probeScene(R"("mode": "fast")"),
         {"field 'mode': 'fast' is none of Still, Fast, Backwards"}},
        {"enumeration given by its value",
         probeScene(R"("mode": 4)"),
         {"field 'mode': expected a text, got 4"}},
        {"binding that is not an object",
         probeScene(R"("action": "A")"),
         {"field 'action': expected a binding"}},
        {"argument to an operation without one",
         binding(R"("target": "A", "component": "KindsProbe", "op": "Poke", "arg": 1)"),
         {"field 'action.arg': operation 'Poke' of KindsProbe takes no argument"}},
        {"missing argument",
         binding(R"("target": "A", "component": "KindsProbe", "op": "Count")"),
         {"field 'action.arg': operation 'Count' of KindsProbe takes an integer"}},
        {"argument of the wrong kind",
         binding(R"("target": "A", "component": "KindsProbe", "op": "Count", "arg": "x")"),
         {"field 'action.arg': expected an integer, got \"x\""}},
        {"dangling object argument",
         binding(R"("target": "A", "component": "KindsProbe", "op": "PokeWith", "arg": "Nowhere")"),
         {"field 'action.arg': no object 'Nowhere' in the scene"}},
    };
    return table;
}

// Runs the same checks on each row of the table; GetParam() gives the row.
class SceneFileFaults : public ::testing::TestWithParam<Fault> {
protected:
    // Runs once, before the first row. Without the registration, rows that use KindsProbe would
    // fail as an unknown component type and never reach the fault they are about.
    static void SetUpTestSuite() { test::registerSceneProbes(); }
};

// The first checks hold for any fault: no scene comes back, and the message is one line that
// starts with the file name and shows nothing of the JSON library's own error code. Only then come
// the fragments that belong to this row.
TEST_P(SceneFileFaults, FailWithOneMessageNamingThePlace) {
    const Fault& f = GetParam();
    // The first argument is the name that messages quote, the second the name of the scene. The
    // assets matter too: the rows for a missing sprite and clip rely on "nope" and "boom" not
    // being among them.
    auto result = engine::parseScene("level.json", "level", f.text, test::sceneTestAssets());
    EXPECT_EQ(result.scene, nullptr);
    // rfind with position 0 tries only the start of the text, so 0 means that the message begins
    // with the file name.
    EXPECT_EQ(result.error.rfind("level.json: ", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    // Here npos is the good result, because the text must be absent; in the loop below it is the
    // bad one.
    EXPECT_EQ(result.error.find("json.exception"), std::string::npos)
        << "the library's code: " << result.error;
    // EXPECT lets the loop go on after a miss, so one run reports all the fragments that are
    // lacking.
    for (auto& fragment : f.fragments)
        EXPECT_NE(result.error.find(fragment), std::string::npos) << result.error;
}

// Googletest allows only letters, digits and underscores in a test name, so "syntax error, with
// its line" becomes "syntax_error__with_its_line".
std::string caseName(const ::testing::TestParamInfo<Fault>& info) {
    std::string name;
    // The cast in the loop is needed because isalnum is undefined for negative values, which a
    // plain char can hold.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Tests are listed as Table/SceneFileFaults.FailWithOneMessageNamingThePlace/ followed by the case
// name, which is what a filter for a single row has to match.
INSTANTIATE_TEST_SUITE_P(Table, SceneFileFaults, ::testing::ValuesIn(faults()), caseName);

} // namespace
