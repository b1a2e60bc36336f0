#pragma once
// What the game keeps in static storage for one run of it: a class's statics are the members of
// one struct, each with its default beside it, held in a RunStateSlot that puts itself on the
// registry as the program starts. A fresh run is every registered struct made anew
// (RunStateRegistry::makeAllFresh), so a static that is added to its struct is made fresh with
// the rest, and nobody keeps a second list of defaults that could miss one. Random play restarts
// the game in the same process, and each in-process test starts a fresh run.
//
//   struct AppController::RunState { bool isSound = true; ... };
//   engine::RunStateSlot<AppController::RunState> soundSwitch("AppController");
//   bool& AppController::isSound = soundSwitch.value.isSound;   // the name the code uses
//
// Main thread, between runs: nothing of the game may run while its state is made fresh.

#include <string>
#include <utility>
#include <vector>

namespace engine {

class RunStateRegistry {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        // The class whose statics these are.
        virtual const std::string& name() const = 0;
        virtual void makeFresh() = 0;
        // Equal to how a fresh run starts it.
        virtual bool isFresh() const = 0;
    };

    // Every struct of run state in the program, in the order they were registered.
    static const std::vector<Entry*>& entries();
    static void makeAllFresh();
    // The names of the entries that are not as a fresh run starts them.
    static std::vector<std::string> notFresh();

    static void add(Entry& entry);
};

// A class's run state: `value` starts default-constructed and is assigned a default-constructed
// one again for every fresh run, so the State's default member initialisers are its defaults.
// State must be default-constructible, move-assignable and equality-comparable (`= default`).
template <class State> class RunStateSlot final : public RunStateRegistry::Entry {
public:
    explicit RunStateSlot(std::string name) : name_(std::move(name)) { RunStateRegistry::add(*this); }
    RunStateSlot(const RunStateSlot&) = delete;
    RunStateSlot& operator=(const RunStateSlot&) = delete;

    const std::string& name() const override { return name_; }
    void makeFresh() override { value = State{}; }
    bool isFresh() const override { return value == State{}; }

    State value;

private:
    std::string name_;
};

} // namespace engine
