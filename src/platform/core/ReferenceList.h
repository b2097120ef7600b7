#pragma once
// The references a component needs to do its work, as it declares them (declareReferences).
// The engine checks them when a scene is set up and when an object is cloned, and logs one
// warning line for each one left unset; an unset reference never crashes (it reads as none).
#include "platform/core/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class ReferenceList {
public:
    // Notes a required component, object or shared resource field by its name.
    template <class T>
    void require(std::string_view field, const Ref<T>& ref) {
        note(field, resolveComponent(ref.id()) != nullptr); // T may be only declared here
    }
    void require(std::string_view field, const ObjectRef& ref) { note(field, resolveObject(ref.id()) != nullptr); }
    template <class T>
    void require(std::string_view field, const std::shared_ptr<T>& resource) {
        note(field, resource != nullptr);
    }

    // The names of the required fields that are unset, in the order they were declared.
    const std::vector<std::string>& unset() const { return unset_; }

private:
    void note(std::string_view field, bool set) {
        if (!set) unset_.emplace_back(field);
    }
    std::vector<std::string> unset_;
};

} // namespace holdout
