#pragma once
// A table of slots addressed by weak handles (index + generation). A freed slot is reused for
// the next value with a new generation, so a handle kept from before reads as none. The table
// owns its values; a value lives from insert() until erase() or the table's end.
#include "platform/core/Handle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace holdout {

// A generation no earlier slot of any table in this process has had (0 is never issued), so a
// handle kept from an earlier engine can never name a part of a later one.
uint32_t nextSlotGeneration();

template <class T>
class SlotTable {
public:
    // Stores a value in a free slot (or a new one) and returns its handle.
    HandleId insert(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.generation = nextSlotGeneration();
        s.live = true;
        ++size_;
        return {index, s.generation};
    }

    // The value a handle names, or null when it was erased (or never issued).
    T* get(HandleId id) {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.live && s.generation == id.generation ? &s.value : nullptr;
    }
    const T* get(HandleId id) const { return const_cast<SlotTable*>(this)->get(id); }
    bool contains(HandleId id) const { return get(id) != nullptr; }

    // Frees the slot: the value is reset at once and the handle reads as none from now on.
    void erase(HandleId id) {
        if (!get(id)) return;
        Slot& s = slots_[id.index];
        s.value = T{};
        s.live = false;
        s.generation = nextSlotGeneration();
        free_.push_back(id.index);
        --size_;
    }

    // Calls f(handle, value) for every live slot in index order.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) f(HandleId{i, slots_[i].generation}, slots_[i].value);
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) f(HandleId{i, slots_[i].generation}, static_cast<const T&>(slots_[i].value));
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Slot {
        T value{};
        uint32_t generation = 0;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t size_ = 0;
};

} // namespace holdout
