/*
 * Turns a script's name into an object of the running scene, looked up afresh at each call. An
 * alias table, built once, maps each alias to a finder function; finders keep no object pointers,
 * so their answers follow scene changes. Some finders walk the references held by the current
 * GameManager, others search the buttons for a bound operation, and a missing link gives null. A
 * name outside the table is looked up in the scene by the engine.
 */
#include "app/play/NameResolver.h"

#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "engine/Engine.h"
#include "engine/FieldType.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "motion/DipController.h"

#include <array>
#include <functional>
#include <map>

namespace {

using engine::GameObject;

// The control whose Button runs the operation (of that component class, when one is named); a
// shown one before a hidden one, else scene order.
GameObject* boundControl(const std::string& op, const std::string& component = {}) {
    // Holds the first match that is not active, in case no active one turns up. With matches
    // hidden A, hidden B and shown C in that order the answer is C; without C it is A.
    GameObject* hidden = nullptr;
    for (engine::Button* button : engine::Engine::current().findAll<engine::Button>()) {
        for (const engine::Binding& b : button->onClick) {
            if (b.op != op) continue;
            // When a component is named, a binding without a target is passed over too, since its
            // class can't be compared.
            if (!component.empty() && !(b.target && b.target->className() == component)) continue;
            if (button->gameObject()->activeInHierarchy()) return button->gameObject();
            if (!hidden) hidden = button->gameObject();
        }
    }
    return hidden;
}

// A manager already marked destroyed counts as none, so the finders don't read references through
// it.
GameManager* manager() {
    GameManager* m = GameManager::instance.get();
    return m && !m->isDestroyed() ? m : nullptr;
}

GameObject* live(const engine::Ref<GameObject>& ref) {
    return ref.live() ? ref.get() : nullptr;
}

GameObject* dipper() {
    if (GameManager* m = manager(); m && m->controller_Script)
        if (GameObject* d = live(m->controller_Script->MainBallHolder_Parent)) return d;
    // Reached when the manager, its controller or a live holder is missing: the first
    // DipController found stands in.
    auto dips = engine::Engine::current().findAll<DipController>();
    return dips.empty() ? nullptr : dips.front()->gameObject();
}

GameObject* colourButton(std::size_t k) {
    GameManager* m = manager();
    LevelGenerator* g = m ? m->levelGenerator_Script.get() : nullptr;
    // The array's size decides which aliases work: with three entries, color3 gives null instead
    // of reading past the end.
    if (!g || k >= g->SelectColorBtnArry.size()) return nullptr;
    GameObject* slot = live(g->SelectColorBtnArry[k]);
    return slot ? slot->child(0) : nullptr;
}

// Unlike a colour slot, the array entry is itself the answer, with no step down to a child.
GameObject* maskButton(std::size_t k) {
    GameManager* m = manager();
    LevelGenerator* g = m ? m->levelGenerator_Script.get() : nullptr;
    if (!g || k >= g->SelectFramMaskBtnArry.size()) return nullptr;
    return live(g->SelectFramMaskBtnArry[k]);
}

// Takes a pointer to member, so the field is read from whichever manager is current when the alias
// is used, not when the table was built.
GameObject* managerObject(engine::Ref<GameObject> GameManager::*field) {
    GameManager* m = manager();
    return m ? live(m->*field) : nullptr;
}

// The consent screen's accept button: a setting of the consent toggle, read through the class
// table so the driver needs no more of that class than its name.
GameObject* acceptButton() {
    for (engine::Component* c : engine::Engine::current().allComponents()) {
        if (c->isDestroyed() || !c->klass() || c->className() != "toggleOnOff") continue;
        const engine::FieldInfo* field = c->klass()->findField("accepted");
        // The field's kind is checked before its address is read as a component; a toggle that
        // fails here or holds null lets the search go on to the next one.
        if (!field || field->type->kind != engine::FieldKind::Component) continue;
        if (engine::Component* accepted = field->type->readComponent(field->address(*c)))
            return accepted->gameObject();
    }
    return nullptr;
}

using Finder = std::function<GameObject*()>;

const std::map<std::string, Finder>& aliases() {
    // Built on the first call and kept for the rest of the program, so references and iterators
    // into it stay valid.
    static const std::map<std::string, Finder> table = [] {
        std::map<std::string, Finder> t;
        t["dipper"] = dipper;
        // The index is captured by value because the finders outlive the loop.
        for (std::size_t k = 0; k < 4; ++k)
            t["color" + std::to_string(k)] = [k] { return colourButton(k); };
        for (std::size_t k = 0; k < 3; ++k)
            t["mask" + std::to_string(k)] = [k] { return maskButton(k); };
        t["reset"] = [] {
            GameObject* b = boundControl("resetLevel");
            return b ? b : managerObject(&GameManager::resetBttn);
        };
        t["continue"] = [] {
            GameObject* b = boundControl("ContinueButton");
            return b ? b : managerObject(&GameManager::continueBttn);
        };
        // The rate-us dialog's rate action has the menu button's name; each alias takes its own.
        const std::array<std::array<const char*, 3>, 17> bound = {{
            {"watch-video", "WatchVideo_Button", ""},
            {"skip-diamonds", "SkipBtn_SpendDiamonds", ""},
            {"skip-video", "SkipBtn_WatchVideo", ""},
            {"home", "LoadHomeScene", ""},
            {"play", "PlayButton", ""},
            {"sound", "SoundOnOff", ""},
            {"rate", "RateButton", "UI_Manager"},
            {"consent-toggle", "ToggleClicked", ""},
            {"cp-click", "ClickInterstitial", ""},
            {"cp-close", "CancelInterstitial", ""},
            {"banner", "ClickBanner", ""},
            {"rate-us", "RateButton", "CP_AdsManager"},
            {"rate-us-close", "CloseRateUsDB", ""},
            {"settings", "OpenSettings", ""},
            {"settings-done", "CloseSettings", ""},
            {"color-blind", "ToggleColorBlindMode", ""},
            {"hint-card", "DismissMaskCard", ""},
        }};
        // Each finder owns copies of its operation and component names. So "rate" accepts a
        // RateButton binding only if its target's class is UI_Manager, and "rate-us" only if it is
        // CP_AdsManager.
        for (const auto& [alias, op, component] : bound) {
            std::string name = op, of = component;
            t[alias] = [name, of] { return boundControl(name, of); };
        }
        t["accept"] = [] {
            GameObject* b = boundControl("AcceptConsent");
            return b ? b : acceptButton();
        };
        return t;
    }();
    return table;
}

} // namespace

// Asks the table alone, so an alias is recognised even in a scene that lacks its control.
bool NameResolver::isAlias(const std::string& name) {
    return aliases().contains(name);
}

Resolved NameResolver::resolve(const std::string& name) {
    engine::Engine& engine = engine::Engine::current();
    const std::string scene = "'" + engine.activeSceneName() + "'";
    // Aliases win over scene objects: a root object called "play" can't be reached by that name,
    // and an alias that finds nothing is an error, with no search by path.
    if (auto it = aliases().find(name); it != aliases().end()) {
        if (GameObject* obj = it->second()) return {obj, {}};
        return {nullptr, "'" + name + "' is not in scene " + scene};
    }
    if (GameObject* obj = engine.find(name)) return {obj, {}};
    return {nullptr, "no object or alias named '" + name + "' in scene " + scene};
}
