/*
 * Runs the game one fixed-length frame at a time over trees of objects that the engine owns.
 * CreateObject, Instantiate and adopt all end in place(), which links a tree in, marks it live and
 * wakes it. step() then walks cached component lists through the phases in a set order. Destroy
 * only marks an object; sweepDestroyed frees it late in the frame, so the phases before it can
 * still hold plain pointers to it. Scenes are parsed once into prototypes, and loading one clones
 * its prototype into the root list after the old scene is swept.
 */
#include "engine/Engine.h"

#include "base/Log.h"
#include "engine/ClassInfo.h"
#include "engine/Clone.h"
#include "engine/FrameTime.h"
#include "engine/ScenePictures.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
// Components that a Start step creates start in the same frame, and so on, this many rounds deep;
// a chain longer than that waits for the next frame rather than hanging this one.
constexpr std::size_t startRounds = 16;

void markLive(GameObject& obj, bool live);
} // namespace

// Gathers the engine's reach into private state of GameObject and Component in one place, so the
// code below changes these flags and lists through named calls.
struct EngineAccess {
    static void setLive(GameObject& o, bool live) { o.live_ = live; }
    static void setParentPointer(GameObject& o, GameObject* p) { o.parent_ = p; }
    static std::vector<std::unique_ptr<GameObject>>& children(GameObject& o) { return o.children_; }
    static std::vector<Routine>& routines(Component& c) { return c.routines_; }
    static bool started(const Component& c) { return c.started_; }
    static void setStarted(Component& c) { c.started_ = true; }
    static bool running(const Component& c) { return c.enableCalled_; }
    static bool awakened(const Component& c) { return c.awakened_; }
    // The flag drops before OnDisable runs, so a component that disables itself again from inside
    // that step does not get it twice. One that is not running is left alone.
    static void runDisable(Component& c) {
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
};

namespace {
void markLive(GameObject& obj, bool live) {
    EngineAccess::setLive(obj, live);
    for (auto& c : EngineAccess::children(obj))
        markLive(*c, live);
}
} // namespace

Engine::Engine(Ports ports) : ports_(ports) {
    // Aborts instead of asserting, so the rule of one engine also holds in builds where assertions
    // are compiled out.
    if (current_) {
        log::info("engine: a second engine was created while one runs");
        std::abort();
    }
    current_ = this;
}

// current_ is cleared last, so code that runs while the trees and prototypes are freed can still
// reach the engine. The cached lists go with the roots, as they hold plain pointers into them.
Engine::~Engine() {
    tweens_.clear();
    timed_.clear();
    roots_.clear();
    treeChanged();
    prototypes_.clear();
    current_ = nullptr;
}

Engine& Engine::current() {
    assert(current_ && "no engine is running");
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    return place(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return place(Cloner::clone(original), parent);
}

GameObject* Engine::adopt(std::unique_ptr<GameObject> root) {
    return place(std::move(root), nullptr);
}

GameObject* Engine::place(std::unique_ptr<GameObject> obj, GameObject* parent) {
    GameObject* raw = obj.get();
    if (parent) {
        EngineAccess::setParentPointer(*raw, parent);
        EngineAccess::children(*parent).push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    markLive(*raw, true);
    // The caches must be dropped before waking: a creation step may call findAll, and it has to
    // see the new tree. The parent link and live marks are set by then for the same reason.
    treeChanged();
    raw->refreshActivation();
    return raw;
}

// Null and repeated requests are ignored. The object stays in the tree, marked, until the sweep,
// which is why the phases test isDestroyed before they call a component.
void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    obj->markDestroyed();
    destroyPending_ = true;
}

// Searches the root list only, so a child object or an unknown one gives null. On success the
// caller owns the tree.
std::unique_ptr<GameObject> Engine::detach(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& r) { return r.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    treeChanged();
    return owned;
}

// For "A/B/C" the root name is "A" and findChild gets "B/C". Roots may share a name: when the
// first "A" has no such child, the search goes on to the next one.
GameObject* Engine::find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != rootName || r->isDestroyed()) continue;
        if (slash == std::string::npos) return r.get();
        if (auto* found = r->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Engine::collectComponents(GameObject& obj, ComponentList& out) const {
    for (auto& c : obj.components())
        out.push_back(c.get());
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        collectComponents(*obj.child(i), out);
}

// Callers share ownership of the list, so treeChanged during a walk drops only the engine's hold
// on it, and the walk finishes on the list it began with.
std::shared_ptr<const Engine::ComponentList> Engine::componentList() const {
    if (!components_) {
        auto list = std::make_shared<ComponentList>();
        for (auto& r : roots_)
            collectComponents(*r, *list);
        components_ = std::move(list);
    }
    return components_;
}

void Engine::treeChanged() {
    components_.reset();
    byClass_.clear();
}

std::size_t Engine::nextClassSlot() {
    static std::size_t slots = 0;
    return slots++;
}

// An empty optional means this class was not looked up since the last tree change; an engaged but
// empty vector means it was, and has no components. The returned reference lasts only until the
// next tree change or until a lookup with a higher slot resizes the table, so callers copy what
// they need at once.
const std::vector<void*>& Engine::ofClass(std::size_t slot, void* (*cast)(Component*)) const {
    const auto list = componentList();
    if (byClass_.size() <= slot) byClass_.resize(slot + 1);
    auto& found = byClass_[slot];
    if (!found) {
        found.emplace();
        for (Component* c : *list)
            if (void* t = cast(c)) found->push_back(t);
    }
    return *found;
}

void Engine::queueTap(GameObject* obj) {
    pendingTaps_.emplace_back(obj);
}

void Engine::setFrameSeconds(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // lengths.
    if (!(seconds > 0) || seconds == frameSeconds_) return;
    const double old = frameSeconds_;
    // Must be read before frameSeconds_ changes. After 60 frames of 1/60 s the time is 1 s;
    // switching to 1/30 s makes frame 61 come at 1 + 1/30 s, where frame count times the new
    // length would jump past 2 s.
    rateTime_ = time();
    rateFrame_ = frame_;
    frameSeconds_ = seconds;
    // What is still waiting keeps its time left, now counted in frames of the new length.
    for (auto& t : timed_) {
        t.fromFrame = frame_;
        t.fromTime = rateTime_;
        // A call due at 1 s, seen at frame 30 of 1/60 s, has 0.5 s left. At 1/30 s that is 15
        // frames, so it moves from frame 60 to frame 45.
        t.dueFrame = frame_ + framesFor(t.dueTime - rateTime_);
    }
    const auto list = componentList();
    for (Component* c : *list)
        for (auto& r : EngineAccess::routines(*c))
            r.rebase(frame_, old, seconds);
    tweens_.rebase(frame_, old, seconds);
}

std::uint64_t Engine::framesFor(double seconds) const {
    return framesIn(seconds, frameSeconds_);
}

void Engine::step() {
    // Counted up first, so time(), deltaTime() and every due test below already speak of the frame
    // being run.
    ++frame_;
    tweens_.beginFrame(frame_);
    for (void (*frameStart)() : classes().frameStarts())
        frameStart();

    // Taken out before any OnTap runs, so a tap queued by a tap step waits for the next frame and
    // cannot disturb this loop.
    auto taps = std::move(pendingTaps_);
    pendingTaps_.clear();
    for (auto& t : taps) {
        GameObject* obj = t.get();
        if (!obj || obj->isDestroyed() || !obj->activeInHierarchy()) continue;
        // Size and element are read afresh each turn, since OnTap may add components to the same
        // object.
        for (std::size_t i = 0; i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (EngineAccess::running(*c) && !c->isDestroyed()) c->OnTap();
        }
    }

    runStarts();
    runUpdates();
    runTimedCalls();
    runRoutines();
    tweens_.step(frame_, frameSeconds_);
    runLateUpdates();
    sweepDestroyed();
    applyPendingLoad();
}

void Engine::runStarts() {
    // Components made by a Start step are started in the same pass: they are all of this frame.
    // A component starts only once it runs, so a frame where none began to run has none to start.
    for (std::size_t round = 0; round < startRounds && startsPending_; ++round) {
        // Cleared before the walk, not after: a component that begins to run inside a Start step
        // sets it again and so earns another round. If the rounds run out, it stays set for the
        // next frame.
        startsPending_ = false;
        bool any = false;
        const auto list = componentList();
        for (Component* c : *list) {
            if (c->isDestroyed() || EngineAccess::started(*c) || !EngineAccess::running(*c)) continue;
            // Marked before the call, so Start runs once even if the step disables and enables its
            // own component.
            EngineAccess::setStarted(*c);
            any = true;
            c->Start();
        }
        if (!any) break;
    }
}

void Engine::runUpdates() {
    const auto list = componentList();
    for (Component* c : *list)
        if (!c->isDestroyed() && EngineAccess::started(*c) && EngineAccess::running(*c)) c->Update();
}

void Engine::runLateUpdates() {
    const auto list = componentList();
    for (Component* c : *list)
        if (!c->isDestroyed() && EngineAccess::started(*c) && EngineAccess::running(*c)) c->LateUpdate();
}

void Engine::schedule(Component& owner, const std::string& op, float delay, float repeat) {
    TimedCall call;
    call.owner = Ref<Component>(&owner);
    call.op = op;
    call.fromFrame = frame_;
    call.fromTime = time();
    const double wait = std::max(delay, 0.0f);
    call.dueFrame = frame_ + framesFor(wait);
    call.dueTime = call.fromTime + wait;
    call.repeat = repeat > 0 ? repeat : -1;
    call.order = timedOrder_++;
    timed_.push_back(std::move(call));
}

// A null op cancels all calls of the owner; otherwise only those with that name.
void Engine::cancel(const Component& owner, const std::string* op) {
    std::erase_if(timed_,
                  [&](const TimedCall& t) { return t.owner.get() == &owner && (!op || t.op == *op); });
}

bool Engine::isScheduled(const Component& owner, const std::string& op) const {
    return std::any_of(timed_.begin(), timed_.end(),
                       [&](const TimedCall& t) { return t.owner.get() == &owner && t.op == op; });
}

void Engine::runTimedCalls() {
    std::erase_if(timed_, [](const TimedCall& t) { return !t.owner.live(); });
    // Calls made while this phase runs wait for the next frame, so a zero delay cannot loop.
    const std::uint64_t madeBefore = timedOrder_;
    // Holds copies, because the calls run below may schedule or cancel and so move or remove
    // entries of timed_. Each copy is matched to its entry by order, which is unique.
    std::vector<TimedCall> due;
    for (auto& t : timed_)
        if (t.order < madeBefore && t.dueFrame <= frame_) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });

    for (auto& d : due) {
        // An earlier call of this frame may have cancelled it.
        auto it = std::find_if(timed_.begin(), timed_.end(),
                               [&](const TimedCall& t) { return t.order == d.order; });
        if (it == timed_.end()) continue;
        if (it->repeat > 0) {
            // Counted from where it was scheduled, so the repeats keep their rhythm to the frame.
            it->dueTime += it->repeat;
            // Rounding the total wait instead of each repeat avoids drift: at 1/60 s a repeat of
            // 0.025 s is 1.5 frames, so two of them come to 3 frames, not 2 or 4. The lower bound
            // lets a repeat shorter than a frame run at most once per frame.
            it->dueFrame = std::max(it->fromFrame + framesFor(it->dueTime - it->fromTime), frame_ + 1);
        } else {
            timed_.erase(it);
        }
        if (Component* c = d.owner.get(); c && !c->isDestroyed()) c->Call(d.op);
    }
}

void Engine::runRoutines() {
    const auto list = componentList();
    for (Component* c : *list) {
        if (c->isDestroyed()) continue;
        auto& rs = EngineAccess::routines(*c);
        // Routines started during this pass ran up to their first wait already; they are not
        // looked at again until the next frame.
        const std::size_t count = rs.size();
        // Walked by index because a resumed routine may start others and grow the list. Finished
        // ones are erased only after the walk, so the indices hold.
        for (std::size_t i = 0; i < count && i < rs.size(); ++i) {
            if (c->isDestroyed()) break;
            if (rs[i].ready(frame_)) rs[i].resume(frame_, frameSeconds_);
        }
        std::erase_if(rs, [](const Routine& r) { return r.finished(); });
    }
}

namespace {
// Parents go before children, and for each component OnDisable comes before OnDestroy. A component
// that was never awakened gets no OnDestroy.
void runDestroySteps(GameObject& obj) {
    for (auto& c : obj.components()) {
        EngineAccess::runDisable(*c);
        if (EngineAccess::awakened(*c)) c->OnDestroy();
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        runDestroySteps(*obj.child(i));
}

// Removes (and returns) the destroyed objects below obj; their parents stay.
void takeDestroyed(std::vector<std::unique_ptr<GameObject>>& list,
                   std::vector<std::unique_ptr<GameObject>>& out) {
    for (auto it = list.begin(); it != list.end();) {
        // A destroyed object leaves with its whole subtree, so the search goes down only into
        // objects that stay.
        if ((*it)->isDestroyed()) {
            out.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            takeDestroyed(EngineAccess::children(**it), out);
            ++it;
        }
    }
}
} // namespace

void Engine::sweepDestroyed() {
    // OnDestroy steps may destroy more objects; keep sweeping until nothing is left to sweep.
    while (destroyPending_) {
        // Cleared first, so a Destroy from an OnDestroy step below sets it again and brings
        // another round.
        destroyPending_ = false;
        std::vector<std::unique_ptr<GameObject>> doomed;
        takeDestroyed(roots_, doomed);
        if (!doomed.empty()) treeChanged();
        for (auto& d : doomed)
            runDestroySteps(*d);
        // A separate loop, so the destroy steps of one doomed tree still find the others marked
        // live.
        for (auto& d : doomed)
            markLive(*d, false);
        doomed.clear(); // frees them: every Ref to them now reads null
    }
    std::erase_if(timed_, [](const TimedCall& t) { return !t.owner; });
}

void Engine::setSceneFolder(std::filesystem::path folder, std::vector<std::string> buildList) {
    sceneFolder_ = std::move(folder);
    buildList_ = std::move(buildList);
    // Also keeps the rule that a cached scene is in the build list, which loadSceneNow relies on
    // for the active index.
    prototypes_.clear();
}

void Engine::LoadScene(const std::string& name) {
    // The last request of a frame wins. An unknown name is noticed only when the load is applied.
    pendingLoad_ = name;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::info("scene: no scene with build index ", buildIndex);
        return;
    }
    pendingLoad_ = buildList_[static_cast<std::size_t>(buildIndex)];
}

// Failures are not cached, so a later call tries again. The pointer stays good until the scene is
// added again or the scene folder is set.
const ScenePrototype* Engine::prototype(const std::string& name, std::string* error) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    auto listed = std::find(buildList_.begin(), buildList_.end(), name);
    if (listed == buildList_.end()) {
        if (error) *error = "scene: no scene named '" + name + "' in the build list";
        return nullptr;
    }
    if (!assets_) {
        if (error) *error = "scene: no asset source is set";
        return nullptr;
    }
    auto result = loadSceneFile(sceneFolder_ / (name + ".json"), *assets_);
    if (!result.scene) {
        if (error) *error = result.error;
        return nullptr;
    }
    result.scene->name = name;
    return (prototypes_[name] = std::move(result.scene)).get();
}

std::string Engine::prepareAhead(const std::string& name) {
    std::string error;
    const ScenePrototype* proto = prototype(name, &error);
    if (!proto) return error;
    for (const auto& texture : ScenePictures::shownAtLoad(*proto))
        preparer_.prepare(texture);
    return {};
}

std::string Engine::addScene(const std::string& name, std::string_view json) {
    if (!assets_) return "scene: no asset source is set";
    auto result = parseScene(name + ".json", name, json, *assets_);
    if (!result.scene) return result.error;
    result.scene->name = name;
    prototypes_[name] = std::move(result.scene);
    // Adding a known name replaces its prototype but keeps its build index.
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) buildList_.push_back(name);
    return {};
}

void Engine::unloadScene() {
    for (auto& r : roots_)
        if (!r->survivesSceneLoad()) r->markDestroyed();
    destroyPending_ = true;
    sweepDestroyed();
    std::erase_if(timed_, [](const TimedCall& t) { return !t.owner.live(); });
}

std::string Engine::loadSceneNow(const std::string& name) {
    std::string error;
    const ScenePrototype* proto = prototype(name, &error);
    if (!proto) return error;

    // Only reached once the prototype is at hand, so a scene that fails to load leaves the current
    // one untouched.
    unloadScene();
    std::vector<const GameObject*> originals;
    for (auto& r : proto->roots)
        originals.push_back(r.get());
    auto copies = Cloner::clone(originals);

    activeName_ = name;
    activeIndex_ =
        static_cast<int>(std::find(buildList_.begin(), buildList_.end(), name) - buildList_.begin());
    // Registered all at once, then woken in file order: a registry created first is
    // published before the other objects' creation steps run.
    std::vector<GameObject*> added;
    for (auto& c : copies) {
        added.push_back(c.get());
        roots_.push_back(std::move(c));
        markLive(*added.back(), true);
    }
    treeChanged();
    // Walks its own list because waking may add roots. An object woken earlier may have destroyed
    // a later one, which then is not woken.
    for (GameObject* g : added)
        if (!g->isDestroyed()) g->refreshActivation();
    // What destroyed itself while the scene woke goes now, not a frame later: the scene that has
    // loaded holds no object that is on its way out.
    sweepDestroyed();
    return {};
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = std::move(*pendingLoad_);
    // Emptied before loading, so a LoadScene made while the new scene wakes is kept for the end of
    // the next frame.
    pendingLoad_.reset();
    std::string error = loadSceneNow(name);
    if (!error.empty()) log::info(error);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::current().Instantiate(original, parent);
}

void Destroy(GameObject* obj) {
    Engine::current().Destroy(obj);
}

} // namespace engine
