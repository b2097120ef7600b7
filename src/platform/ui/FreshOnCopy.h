#pragma once
// Run-time state inside a component that must not travel into a clone: a copy starts from the
// default value, so the component's own copy constructor can stay defaulted.

namespace holdout {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }

    T value{};
};

} // namespace holdout
