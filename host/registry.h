// Component types, their named operations and fields, each with a one-line meaning. Scenes,
// the validator and the runner all read it: a scene binds a control to "Type.Operation" and
// fills fields by name, delayed calls find operations by name, the runner's `call` and
// `controls` print the names and meanings, and docs/names.md is written from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "host/component.h"
#include "host/scene_object.h"

namespace host {

// What a field holds, so the scene loader knows how to read its value.
enum class FieldKind { Bool, Int, Float, String, Object, ObjectList, Picture, PictureList, IntList };

// A UI part that an object field requires its object to carry.
enum class Part { None, Image, Text, Slider, Dropdown, Audio };

using FieldValue = std::variant<bool, int, float, std::string, ObjRef, std::vector<ObjRef>, std::vector<std::string>,
                                std::vector<int>>;

struct OpInfo {
  std::string name;
  std::function<void(Component&)> handler;
  std::string meaning;  // a short English line: "item 1 taken: close-up, stage 36"
};

struct FieldInfo {
  std::string name;
  FieldKind kind;
  Part requires_part = Part::None;
  std::function<void(Component&, const FieldValue&)> set;
  std::string meaning;  // what the scene fills it with: "the room's strip of 125 stages"
};

struct TypeInfo {
  std::string name;
  std::string meaning;  // the component's part in the game: "the room's stages and rules"
  std::type_index cpp_type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<OpInfo> ops;
  std::vector<FieldInfo> fields;
  std::vector<std::string> uses;  // single-instance types its rules look up

  [[nodiscard]] const OpInfo* FindOp(const std::string& op) const;
  [[nodiscard]] const FieldInfo* FindField(const std::string& field) const;
};

class Registry;

// Registration block of one component type: name, operations, fields, lookups used.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& op(std::string name, void (T::*fn)(), std::string meaning = {}) {
    info_.ops.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }, std::move(meaning)});
    return *this;
  }
  template <class F>
  TypeBuilder& op_fn(std::string name, F fn, std::string meaning = {}) {
    info_.ops.push_back({std::move(name), [fn](Component& c) { fn(static_cast<T&>(c)); }, std::move(meaning)});
    return *this;
  }

  // Every field says, in one line, what the scene fills it with.
  TypeBuilder& field(std::string name, bool T::*m, std::string meaning) {
    return add<bool>(std::move(name), FieldKind::Bool, m, std::move(meaning));
  }
  TypeBuilder& field(std::string name, int T::*m, std::string meaning) {
    return add<int>(std::move(name), FieldKind::Int, m, std::move(meaning));
  }
  TypeBuilder& field(std::string name, float T::*m, std::string meaning) {
    return add<float>(std::move(name), FieldKind::Float, m, std::move(meaning));
  }
  TypeBuilder& field(std::string name, std::string T::*m, std::string meaning) {
    return add<std::string>(std::move(name), FieldKind::String, m, std::move(meaning));
  }
  TypeBuilder& field(std::string name, ObjRef T::*m, std::string meaning, Part part = Part::None) {
    return add<ObjRef>(std::move(name), FieldKind::Object, m, std::move(meaning), part);
  }
  TypeBuilder& field(std::string name, std::vector<ObjRef> T::*m, std::string meaning, Part part = Part::None) {
    return add<std::vector<ObjRef>>(std::move(name), FieldKind::ObjectList, m, std::move(meaning), part);
  }
  TypeBuilder& field(std::string name, std::vector<int> T::*m, std::string meaning) {
    return add<std::vector<int>>(std::move(name), FieldKind::IntList, m, std::move(meaning));
  }
  TypeBuilder& picture(std::string name, std::string T::*m, std::string meaning) {
    return add<std::string>(std::move(name), FieldKind::Picture, m, std::move(meaning));
  }
  TypeBuilder& pictures(std::string name, std::vector<std::string> T::*m, std::string meaning) {
    return add<std::vector<std::string>>(std::move(name), FieldKind::PictureList, m, std::move(meaning));
  }
  // A field reached through a setter (fixed arrays, numbered families).
  template <class V, class F>
  TypeBuilder& field_fn(std::string name, FieldKind kind, F set, std::string meaning, Part part = Part::None) {
    info_.fields.push_back({std::move(name), kind, part,
                            [set](Component& c, const FieldValue& v) { set(static_cast<T&>(c), std::get<V>(v)); },
                            std::move(meaning)});
    return *this;
  }

  // The single-instance type names this component's rules look up; a scene that has the
  // component but neither carries nor keeps one of these is refused when it loads.
  TypeBuilder& uses(std::initializer_list<const char*> names) {
    for (const char* n : names) info_.uses.emplace_back(n);
    return *this;
  }

 private:
  template <class V, class M>
  TypeBuilder& add(std::string name, FieldKind kind, M T::*m, std::string meaning, Part part = Part::None) {
    info_.fields.push_back({std::move(name), kind, part,
                            [m](Component& c, const FieldValue& v) { static_cast<T&>(c).*m = std::get<V>(v); },
                            std::move(meaning)});
    return *this;
  }
  TypeInfo& info_;
};

class Registry {
 public:
  // `meaning`: one line on the component's part in the game, for the runner and docs/names.md.
  template <class T>
  TypeBuilder<T> Register(std::string name, std::string meaning = {}) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->meaning = std::move(meaning);
    info->cpp_type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeInfo& ref = *info;
    by_cpp_[typeid(T)] = &ref;
    types_[std::move(name)] = std::move(info);
    return TypeBuilder<T>(ref);
  }
  // The registration block of a type registered before, for the operations on it that a
  // higher layer owns (the scene flow's saving and endings on the room controller). A type
  // not yet registered is a wiring mistake and stops the start.
  template <class T>
  TypeBuilder<T> Extend() {
    auto it = by_cpp_.find(typeid(T));
    if (it == by_cpp_.end()) throw std::logic_error(std::string("Extend: no type registered for ") + typeid(T).name());
    return TypeBuilder<T>(*it->second);
  }

  [[nodiscard]] const TypeInfo* Find(const std::string& name) const;
  [[nodiscard]] const TypeInfo* Find(std::type_index t) const;
  template <class T>
  [[nodiscard]] const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  [[nodiscard]] std::vector<const TypeInfo*> All() const;
  // Known names closest to `name`, for error messages ("nearest: Moves.STAGE125").
  [[nodiscard]] static std::vector<std::string> Nearest(const std::string& name, const std::vector<std::string>& known,
                                                        std::size_t count = 3);

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> types_;
  std::map<std::type_index, TypeInfo*> by_cpp_;
};

}  // namespace host
