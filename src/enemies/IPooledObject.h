#pragma once
// What a pooled object hears when the pool hands it out. The pool places and activates the
// object first, then calls OnObjectSpawn on each of its components that shows this face.
namespace holdout {

class IPooledObject { // pooled object
public:
    // The object has just been handed out (placed and active): start a new life.
    virtual void OnObjectSpawn() = 0;

protected:
    ~IPooledObject() = default;
};

} // namespace holdout
