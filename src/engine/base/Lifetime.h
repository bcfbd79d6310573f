#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Lifetime;
class Object;

// Whoever a routine, subscription, tween or reply belongs to. The work ends when its owner does.
// Pass `this` from an Object or Component, a Ref, or a plain object's Lifetime member.
class Owner {
 public:
  Owner() = default;  // already ended
  Owner(const Lifetime& lifetime);
  Owner(const Object* object);

  // For work that refers to nothing that can be destroyed.
  static Owner Forever() { return {0, 1}; }

  bool IsAlive() const { return generations[slot] == generation; }
  bool operator==(const Owner&) const = default;

 private:
  friend class Lifetime;
  Owner(std::uint32_t slot, std::uint32_t generation) : slot(slot), generation(generation) {}

  static std::uint32_t* generations;  // the living generation of every slot
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

// A member that makes a plain object an owner. A copy starts a life of its own. Main thread only.
class Lifetime {
 public:
  Lifetime();
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { End(); }

  void End();
  // Ends everything owned so far, and goes on as a fresh owner.
  void Renew();
  // Ends every Lifetime that lies in that memory: the members of an object that is destroyed before it is
  // freed end with it, and not when its memory goes.
  static void EndWithin(const void* object, std::size_t size);

 private:
  friend class Owner;
  friend class Object;
  friend class Component;  // whose routines' owner is ended outright with it
  struct Unlisted {};
  // For an owner that is always ended outright, never as part of the memory of another: EndWithin does not
  // look for it, and it is made, renewed and ended without being put in order among the others.
  explicit Lifetime(Unlisted);
  void Take();
  void Release();

  Owner owner;
  bool isListed = true;
};

// Base of whatever is held through Ref: nodes, components, and plain classes that want the same safety.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

 protected:
  // For an object that is never a member of another, and whose end ends its life outright (nodes and
  // components).
  struct Outright {};
  explicit Object(Outright) : objectLifetime(Lifetime::Unlisted{}) {}

  void EndLifetime() { objectLifetime.End(); }

 private:
  friend class Container;  // ends the work of what it made when it goes
  friend class Owner;
  Lifetime objectLifetime;
};

inline Owner::Owner(const Lifetime& lifetime) : Owner(lifetime.owner) {}
inline Owner::Owner(const Object* object) : Owner(object ? Owner(object->objectLifetime) : Owner()) {}

}  // namespace engine
