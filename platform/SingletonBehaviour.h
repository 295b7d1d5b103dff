#pragma once
#include <typeindex>

#include "platform/Behaviour.h"
#include "platform/Element.h"
#include "platform/Scene.h"

namespace platform {

// Base of a component that exists once: the first instance created becomes
// T::instance; a later one removes itself. A new scene starts with none.
// Base is Behaviour or a behaviour that several singletons share.
template <class T, class Base = Behaviour>
class SingletonBehaviour : public Base {
public:
    using Base::Base;
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance && instance != static_cast<T*>(this)) {
            duplicate_ = true;
            this->scene().Destroy(static_cast<Behaviour&>(*this));
            return;
        }
        instance = static_cast<T*>(this);
        this->scene().RegisterSingletonClear(std::type_index(typeid(T)), [] { instance = nullptr; });
        OnAwake();
    }
    void OnDestroy() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
        if (!duplicate_) OnDestroyed();
    }

protected:
    // What the component does when it is created (in place of Awake).
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}
    bool isDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

}  // namespace platform
