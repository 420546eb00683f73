#pragma once
#include <functional>

#include "engine/Scene.h"

namespace eg {

// A template object: a factory that makes a fresh object tree at run time
// and answers its main behaviour. OnCreate runs once the whole tree is made.
template <class T>
class Template {
 public:
  using Factory = std::function<T&(Scene&, SceneObject* parent)>;

  Template() = default;
  explicit Template(Factory factory) : factory_(std::move(factory)) {}
  explicit operator bool() const { return bool(factory_); }

  T& Clone(Scene& scene, SceneObject* parent = nullptr) const {
    Scene::BuildScope scope(scene);
    return factory_(scene, parent);
  }

 private:
  Factory factory_;
};

}  // namespace eg
