#pragma once
#include <memory>

// A base for objects that others point at without owning them (the host's listeners and
// delegates): a Weak<T> to one reads null from the moment the object is destroyed, so an answer
// that arrives late finds nobody instead of a dangling pointer.
class Watched {
  public:
    Watched() = default;
    // A copy is another object, with a lifetime of its own.
    Watched(const Watched&) : Watched() {}
    Watched& operator=(const Watched&) { return *this; }

  protected:
    ~Watched() = default;

  private:
    template <class T>
    friend class Weak;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A non-owning pointer to a Watched object that knows when the object is gone.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* object) { *this = object; }
    Weak& operator=(T* object) {
        object_ = object;
        alive_.reset();
        if (object) alive_ = static_cast<const Watched*>(object)->alive_;
        return *this;
    }
    // The object, or null when none was set or it has been destroyed since.
    T* get() const { return alive_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<const bool> alive_;
};
