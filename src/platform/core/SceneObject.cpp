/*
 * Carries out the parts of a scene node that need more than a getter: its place in the tree, name
 * lookup and message delivery. Parent changes and component registration go through the engine,
 * while sibling order and the tree walks work on the node's own pointers. Messages run over lists
 * of weak handles gathered beforehand, so receivers may change the tree or the component lists
 * during a call.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace holdout {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

// Setting the layer it already has leaves the shared counter alone, so caches keyed by it stay
// valid. Out-of-range values are clamped: 40 becomes 31.
void SceneObject::setLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layerChanges_;
}

void SceneObject::setActive(bool active) { engine_->setObjectActive(*this, active); }

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    // Parenting to itself or to a descendant would close a loop, and the walks up parent_ would
    // never end. A null parent passes and makes the object a root.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    if (parent && parent->template_ != template_) {
        Log::warning(template_ ? "a template cannot join the running scene: " + name_
                               : "a running object cannot be placed under a template: " + name_);
        return;
    }
    // Read before reparent, while the old chain of parents still gives the world values.
    const vec3 pos = transform_.position();
    const quat rot = transform_.rotation();
    const vec3 scale = transform_.worldScale();
    engine_->reparent(*this, parent);
    if (keepWorldPlacement) {
        transform_.setPlacement(pos, rot);
        const vec3 parentScale = parent ? parent->transform_.worldScale() : vec3(1.f);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        transform_.setLocalScale(scale / glm::max(parentScale, vec3(1e-6f)));
    }
}

int SceneObject::siblingIndex() const {
    const auto& list = engine_->siblingsOf(*this);
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    // Taken out first, so the index counts among the other siblings and is the final position: in
    // A, B, C, moving A to 2 gives B, C, A. Larger values put it last.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

namespace {

const SceneObject* childNamed(const SceneObject& o, std::string_view name) {
    for (const SceneObject* c : o.children())
        if (c->name() == name) return c;
    return nullptr;
}

// A bare name deeper down: each object's children are looked at before its grandchildren, in
// order, walked with a list of its own so no depth of tree can use up the stack.
const SceneObject* descendantNamed(const SceneObject& top, std::string_view name) {
    // Pushed in reverse so that the first child is popped first. The names of these children are
    // not tested here, because findChild has already tried them.
    std::vector<const SceneObject*> open(top.children().rbegin(), top.children().rend());
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        if (const SceneObject* found = childNamed(*o, name)) return found;
        open.insert(open.end(), o->children().rbegin(), o->children().rend());
    }
    return nullptr;
}

} // namespace

// Goes down one direct child per path part, the first sibling winning among equal names. An empty
// path gives this object. A path with a slash gets no deeper search: a missing part ends in null.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = childNamed(*at, part);
        if (!next) {
            // A bare name also finds a deeper descendant.
            if (slash == std::string_view::npos && at == this) next = descendantNamed(*this, part);
            return const_cast<SceneObject*>(next);
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    // Taken before the move; it stays valid because the component itself stays put on the heap.
    // Owner and list entry are set before the engine hears of the component.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    engine_->registerComponent(c);
    engine_->onAttached(c);
    return c;
}

void SceneObject::sendMessage(std::string_view name, const MessageArg& arg) {
    if (!activeInTree_) return;
    const ObjectRef self(this);
    // Receivers may add or remove components; walk over handles taken before the calls.
    std::vector<Ref<Component>> receivers;
    // Components added by a receiver miss this message, and those destroyed meanwhile are skipped
    // when their handle is resolved.
    for (const auto& c : components_) receivers.emplace_back(c.get());
    for (const auto& r : receivers)
        if (Component* c = r.get(); c && !c->isDestroying()) c->receiveMessage(name, arg);
}

void SceneObject::sendUpward(std::string_view name, const MessageArg& arg) {
    // The ancestors are fixed before the first call, so a receiver that moves the object does not
    // alter who is told. An inactive one ignores the message, but the walk goes on above it.
    std::vector<ObjectRef> chain;
    for (SceneObject* o = this; o; o = o->parent_) chain.emplace_back(o);
    for (const auto& o : chain)
        if (SceneObject* obj = o.get()) obj->sendMessage(name, arg);
}

} // namespace holdout
