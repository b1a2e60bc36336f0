#pragma once
// Where in a scene file the parser is, for the one message of a failed parse:
//   "<file>: object 'A/B', component 'Button', field 'onClick[0].op': unknown operation ..."
// A fault is thrown as a SceneError from fail() and caught by parseScene, which returns it.

#include <stdexcept>
#include <string>

namespace engine {

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SceneLocation {
    std::string file;
    std::string object;    // "object 'A/B'" or "template 'T/B'"; empty at file level
    std::string component; // the component's type as written, or "[i]" when it has none
    std::string field;     // "onClick[0].op"

    SceneLocation atField(const std::string& name) const;
    SceneLocation atIndex(std::size_t i) const;           // an element of the current field
    SceneLocation atMember(const std::string& key) const; // a key inside the current field's value

    std::string describe() const;
    [[noreturn]] void fail(const std::string& problem) const;
};

} // namespace engine
