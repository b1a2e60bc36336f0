#pragma once
// An animation controller's parameters: named bools and triggers. A trigger stays set until the
// controller takes it or it is reset. The controller runs only while the component is enabled
// (setEnabled switches it on and off).

#include "engine/Component.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class Animator : public Component {
  public:
    static void Describe(ClassBuilder<Animator>& c);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const; // false when never set
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);

    bool isTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    // Takes a set trigger away, as a transition does when it fires; false when it was not set.
    bool consumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }

  private:
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
};

} // namespace engine
