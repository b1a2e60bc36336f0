#pragma once
// Small text edits shared by the readers of outside documents.

#include <string>
#include <string_view>

namespace engine {

// The text with every occurrence of `part` taken out, in one pass (an empty part takes nothing).
std::string withoutAll(std::string_view text, std::string_view part);

} // namespace engine
