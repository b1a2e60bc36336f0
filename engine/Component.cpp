/*
 * Runs a component's operations by name, now or through the engine's schedule, and keeps the
 * routines it has started. Names to run are looked up in the registered class first, so an unknown
 * one is logged and never scheduled. Scheduling a known name needs a current engine; cancelling,
 * asking and starting routines also work without one.
 */
#include "engine/Component.h"

#include "base/Log.h"
#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

// Gives 0, then 1, and so on; componentAs indexes a class's castAnswers with it, so two types must
// never share a number.
std::size_t nextCastSlot() {
    static std::size_t slots = 0;
    return slots++;
}

const std::string& Component::className() const {
    static const std::string unknown = "?";
    return klass_ ? klass_->name : unknown;
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (gameObject_) gameObject_->refreshActivation();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

namespace {
bool knowsOp(const Component& c, const std::string& op) {
    if (c.klass() && c.klass()->findOp(op)) return true;
    log::info(c.className(), " on '", c.gameObject() ? c.gameObject()->path() : std::string("?"),
              "': no operation named '", op, "'");
    return false;
}
} // namespace

void Component::Invoke(const std::string& op, float delaySeconds) {
    if (!knowsOp(*this, op)) return;
    // -1 fills the place of the repeat interval, as this call runs once.
    Engine::current().schedule(*this, op, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& op, float delaySeconds, float rateSeconds) {
    if (!knowsOp(*this, op)) return;
    Engine::current().schedule(*this, op, delaySeconds, rateSeconds);
}

void Component::CancelInvoke(const std::string& op) {
    if (Engine::exists()) Engine::current().cancel(*this, &op);
}

void Component::CancelInvoke() {
    if (Engine::exists()) Engine::current().cancel(*this, nullptr);
}

bool Component::IsInvoking(const std::string& op) const {
    return Engine::exists() && Engine::current().isScheduled(*this, op);
}

void Component::Call(const std::string& op, const OpArg& arg) {
    const OpInfo* info = klass_ ? klass_->findOp(op) : nullptr;
    if (!info) {
        knowsOp(*this, op);
        return;
    }
    info->call(*this, arg);
}

void Component::StartRoutine(Routine routine) {
    // It runs at once, up to its first wait.
    if (Engine::exists()) {
        const Engine& e = Engine::current();
        routine.resume(e.frame(), e.frameSeconds());
    } else {
        routine.resume(0, 1.0 / 60);
    }
    // The first stretch may end the routine or destroy this component; only an unfinished routine
    // is kept.
    if (routine.finished() || isDestroyed()) return;
    routines_.push_back(std::move(routine));
}

void Component::StopAllRoutines() {
    // Stopped routines stay in the list, so runningRoutines counts the unfinished ones instead of
    // taking its size.
    for (auto& r : routines_)
        r.stop();
}

std::size_t Component::runningRoutines() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r.finished()) ++n;
    return n;
}

} // namespace engine
