#pragma once
// A recipe or record list: four of them describe a level's layers, shared by reference between
// the level generator and the painting controller.

#include <memory>
#include <vector>

using IntList = std::shared_ptr<std::vector<int>>;
