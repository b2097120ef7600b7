// Object slots: creating objects and templates, registering components, switching objects
// and components on and off, parenting and finding by name or tag.
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>


namespace holdout {

// Lists and queues hold handles instead of pointers, so an entry may outlive its target. Resolving
// a handle that has no slot gives null, and callers are expected to test for it.
SceneObject* Engine::resolveObject(HandleId id) const {
    const auto* slot = objects_.get(id);
    return slot ? slot->get() : nullptr;
}

// Null has two causes here: the slot is gone, or cloneTree has reserved it and the copy is not
// registered yet.
Component* Engine::resolveComponent(HandleId id) const {
    const auto* slot = componentSlots_.get(id);
    return slot ? *slot : nullptr;
}

// The reference stays valid after the insert because only the owning pointer moves. template_ and
// parent_ must be set before siblingsOf is called, since it picks the list from them. A child of a
// template becomes a template even when asTemplate is false.
SceneObject& Engine::placeObject(std::string name, SceneObject* parent, bool asTemplate) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *made;
    obj.handle_ = objects_.insert(std::move(made));
    obj.template_ = asTemplate || (parent && parent->template_);
    obj.parent_ = parent;
    siblingsOf(obj).push_back(&obj);
    obj.activeInTree_ = !obj.template_ && (parent ? parent->activeInTree_ : true);
    return obj;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return placeObject(std::move(name), parent, false);
}

SceneObject& Engine::createTemplate(std::string name, SceneObject* parent) {
    // A refused parent does not cancel the creation: the template is placed among the template
    // roots instead.
    if (parent && !parent->template_) {
        Log::warning("a template cannot be placed under a running object: " + name);
        parent = nullptr;
    }
    return placeObject(std::move(name), parent, true);
}

// The list is derived from the object's current parent_ and template_, so code that moves an
// object must fetch the old list before changing either.
std::vector<SceneObject*>& Engine::siblingsOf(const SceneObject& object) {
    if (object.parent_) return object.parent_->children_;
    return object.template_ ? templateRoots_ : roots_;
}

void Engine::registerComponent(Component& c) {
    // A clone arrives with the slot cloneTree reserved for it and must keep it, because handles in
    // the copied tree were remapped to that slot. Other components get a new one.
    if (!componentSlots_.get(c.handle_)) c.handle_ = componentSlots_.insert(nullptr);
    *componentSlots_.get(c.handle_) = &c;
    components_.push_back(c.handle_);
    // A mask of 5 joins lists 0 and 2. Membership ignores whether the component is on;
    // forEachActive filters that at each pass.
    for (size_t hook = 0; hook < hookUsers_.size(); ++hook)
        if (c.frameHooks_ & (1u << hook)) hookUsers_[hook].push_back(c.handle_);
    if (c.drawnList_) {
        drawn_.push_back(c.handle_);
        drawnChanged_ = true;
    }
}

void Engine::onAttached(Component& c) {
    // Nothing is lost by returning: applyActiveChange creates the component when its object
    // becomes active.
    if (!c.object().activeInTree()) return;
    if (sceneBuildDepth_ > 0) {
        deferredCreation_.push_back(c.handle());
        return;
    }
    c.created_ = true;
    c.onCreate();
    // Tested after onCreate, which may itself have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && c.object().activeInTree() && !c.destroying_) deliverEnable(c);
}

// enabledCalled_ pairs the hooks, so repeated calls do not activate twice and deliverDisable acts
// only after an activation. Set-up is queued until it has run once; duplicate entries are harmless
// because runPendingStarts checks started_.
void Engine::deliverEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onActivate();
    if (!c.started_) pendingStart_.push_back(c.handle_);
}

void Engine::deliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDeactivate();
}

// Builds nest, and only the outermost end delivers the hooks. The placing cloneObject relies on
// this: cloneTree's own end brings the depth from 2 to 1, so the copy is placed before its
// components wake.
void Engine::beginSceneBuild() { ++sceneBuildDepth_; }

void Engine::endSceneBuild() {
    if (--sceneBuildDepth_ > 0) return;
    // Every creation of the new objects runs before any activation hook of the same batch.
    std::vector<HandleId> batch;
    // The depth is already zero, so whatever onCreate adds is created at once or by its own build,
    // not appended to the batch being walked.
    batch.swap(deferredCreation_);
    std::vector<Component*> created;
    for (HandleId id : batch) {
        Component* c = resolveComponent(id);
        // A component can be queued by both onAttached and applyActiveChange; created_ stops a
        // second creation. One whose object is inactive is dropped here and created on activation.
        if (!c || c->created_ || c->destroying_ || !c->object().activeInTree()) continue;
        c->created_ = true;
        c->onCreate();
        created.push_back(c);
    }
    for (Component* c : created)
        if (resolveComponent(c->handle_) == c && c->enabled_ && c->object().activeInTree() && !c->destroying_)
            deliverEnable(*c);
}

void Engine::setObjectActive(SceneObject& object, bool active) {
    if (object.ownActive_ == active) return;
    object.ownActive_ = active;
    // Under an inactive parent only the object's own flag changes; it takes effect when the parent
    // is activated.
    applyActiveChange(object, object.parent_ ? object.parent_->activeInTree_ : true);
}

void Engine::applyActiveChange(SceneObject& object, bool parentActive) {
    const bool now = parentActive && object.ownActive_ && !object.template_;
    // An unchanged result ends the descent, since the children depend on this object only through
    // its activeInTree_.
    if (now == object.activeInTree_) return;
    object.activeInTree_ = now;
    if (now) drawnChanged_ = true;
    object.transform_.markDirty();
    if (now) {
        if (sceneBuildDepth_ == 0) {
            // Indexed with the size read afresh, because onCreate may attach more components to
            // this object.
            for (size_t i = 0; i < object.components_.size(); ++i) {
                Component& c = *object.components_[i];
                if (c.destroying_) continue;
                if (!c.created_) {
                    c.created_ = true;
                    c.onCreate();
                }
                // A hook of an earlier component may have deactivated the object, so its flag is
                // read again.
                if (c.enabled_ && object.activeInTree_) deliverEnable(c);
            }
        } else {
            for (auto& c : object.components_)
                if (!c->created_) deferredCreation_.push_back(c->handle());
        }
    } else {
        for (auto& c : object.components_) {
            deliverDisable(*c);
            stopRoutines(*c);
        }
    }
    for (SceneObject* child : std::vector<SceneObject*>(object.children_))
        if (resolveObject(child->handle_) == child) applyActiveChange(*child, object.activeInTree_);
}

void Engine::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (on && c.drawnList_) drawnChanged_ = true;
    // The new flag is already stored, so a component not yet created or on an inactive object
    // picks it up when its object is activated.
    if (!c.created_ || !c.object().activeInTree() || c.destroying_) return;
    if (on)
        deliverEnable(c);
    else
        deliverDisable(c);
}

// Callers keep templates and running objects apart (SceneObject::setParent refuses a mix).
void Engine::reparent(SceneObject& object, SceneObject* parent) {
    // Must come before parent_ changes, or siblingsOf would return the new list and leave a stale
    // entry in the old one.
    auto& fromList = siblingsOf(object);
    fromList.erase(std::remove(fromList.begin(), fromList.end(), &object), fromList.end());
    object.parent_ = parent;
    ++SceneObject::parentChanges_;
    // A short record: a burst of moves longer than this sends its readers back to a full look.
    constexpr size_t kReparentRecord = 64;
    if (reparented_.size() == kReparentRecord) {
        // The floor is the number of the newest change dropped. If changes 1 to 64 are held, the
        // next one drops 1, sets the floor to 1 and leaves 2 to 65.
        reparentedFloor_ = reparented_.front().first;
        reparented_.erase(reparented_.begin());
    }
    reparented_.emplace_back(SceneObject::parentChanges_, object.handle());
    siblingsOf(object).push_back(&object);
    object.transform_.markDirty();
    applyActiveChange(object, parent ? parent->activeInTree_ : true);
}

void Engine::keepAcrossScenes(SceneObject& object) {
    // destroyAllSceneObjects tests persistent_ on roots only, so the object has to become a root
    // first. If it still has a parent afterwards, the flag is not set.
    if (object.parent_) object.setParent(nullptr);
    if (!object.parent_) object.persistent_ = true;
}

SceneObject* Engine::findObject(std::string_view name) const {
    SceneObject* found = nullptr;
    objects_.forEach([&](HandleId, const std::unique_ptr<SceneObject>& o) {
        // Templates are passed over too, as their activeInTree_ is false. Among equal names the
        // first in slot order wins.
        if (!found && o->activeInTree_ && !o->destroying_ && o->name_ == name) found = o.get();
    });
    return found;
}

// Unlike findObject this also returns inactive objects and those awaiting destruction. Templates
// are left out because their roots are in a separate list.
SceneObject* Engine::findObjectAnywhere(std::string_view name) const {
    for (SceneObject* root : roots_) {
        if (root->name_ == name) return root;
        if (SceneObject* found = root->findChild(name)) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    objects_.forEach([&](HandleId, const std::unique_ptr<SceneObject>& o) {
        if (o->activeInTree_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
    });
    return out;
}

} // namespace holdout
