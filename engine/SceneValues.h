#pragma once
// Plain values of a scene file: numbers, booleans, texts, colours and vectors, each checked
// against the type the setting expects. A value of the wrong kind fails at its location.

#include "base/Math.h"
#include "engine/SceneLocation.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using SceneJson = nlohmann::ordered_json; // keeps the file's key order, so faults are met in file order

namespace sceneValues {

// Parses a whole JSON document (scene files, the build list, animation files). On a syntax error:
// false, with "<label>: JSON syntax error at line 3, column 7 (byte 41): <reason>"; a number
// beyond any range: "<label>: number too large at line 3, column 7: 1e400".
bool parseDocument(const std::string& label, std::string_view text, SceneJson& out, std::string& error);

// A JSON library's message without its "[json.exception.type.N] " code, which means nothing to a
// player; other messages as they are.
std::string plainReason(std::string_view message);

// A short description of a value for messages: its text if it is a scalar, else its kind.
std::string describe(const SceneJson& v);

// Fails on the first key of a JSON object that is not among the allowed ones (a misspelt key
// would otherwise be ignored without a word).
void rejectUnknownKeys(const SceneJson& v, std::initializer_list<const char*> allowed,
                       const SceneLocation& at);

int readInt(const SceneJson& v, const SceneLocation& at); // a JSON integer within 32 bits
float readFloat(const SceneJson& v, const SceneLocation& at);
bool readBool(const SceneJson& v, const SceneLocation& at);
std::string readText(const SceneJson& v, const SceneLocation& at);
Color readColor(const SceneJson& v,
                const SceneLocation& at); // [r, g, b, a] from 0 to 1, "#RRGGBB" or "#RRGGBBAA"
Vec2 readVec2(const SceneJson& v, const SceneLocation& at);
Vec3 readVec3(const SceneJson& v, const SceneLocation& at, float zWhenOmitted = 0); // [x, y, z] or [x, y]

} // namespace sceneValues
} // namespace engine
