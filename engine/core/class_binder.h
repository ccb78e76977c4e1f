#pragma once

#include "engine/core/class_info.h"
#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/field_context.h"
#include "engine/core/format.h"
#include "engine/core/notice.h"
#include "engine/core/object.h"
#include "engine/core/text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace wb {

// Names of an enum's values as a template writes them.
template <class E> using EnumNames = std::vector<std::pair<std::string, E>>;

template <class Derived, class Base> class Registered;

namespace detail {
template <class V> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type { using Target = U; };
template <class V> struct IsShared : std::false_type {};
template <class R> struct IsShared<std::shared_ptr<R>> : std::true_type { using Resource = R; };
template <class T> ClassInfo& class_info_storage();
} // namespace detail

// The class database of component class T, as T's static bind() fills it:
//
//   static void bind(ClassBinder<ParentGateScript>& c) {
//     c.field("txtDisplayText", &ParentGateScript::txtDisplayText);   // Ref<Text>: a path
//     c.method("pressKeyPadNumber", &ParentGateScript::pressKeyPadNumber);
//   }
//   static void bind(ClassBinder<Button>& c) {
//     c.inherit<Selectable>();                          // the base class's fields and notices
//     c.field("interactable", &Button::interactable);
//     c.notice("onClick", &Button::onClick);            // Notice<>: templates bind operations
//   }
//
// Field kinds: bool, int, float, std::string, Vec2, Vec3, Color, enums (with EnumNames),
// Ref<Object> and Ref<C> for a component C (a path of names below the template's root, "." for
// the root; "" for none), and resources loaded by path: std::shared_ptr<R>, or a value type
// marked ResourceType (Picture, SoundClip: see engine/assets/resource_types.h).
// A property() takes a setter instead of a member, for values whose change must be noticed.
// Operations take no argument or one of bool, int, float, std::string (or const& / string_view),
// Vec2, Object* or Ref<Object>; their result, if any, is ignored. Later names replace earlier
// ones, so a derived class may re-declare an inherited name.
template <class T> class ClassBinder {
public:
  explicit ClassBinder(ClassInfo& info) : m_info(&info) {
    info.m_is_instance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>)
      info.m_create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }

  template <class C, class V> ClassBinder& field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the bound class or a base");
    auto set = [member](T& t, V v) { t.*member = std::move(v); };
    FieldInfo& f = add_field<V>(std::move(name), set);
    if constexpr (detail::IsRef<V>::value)
      f.remap = [member](Component& c, const CloneMap& map) { map.remap(static_cast<T&>(c).*member); };
    return *this;
  }

  // A text the user reads (a label's text): translated when a template is copied.
  template <class C> ClassBinder& translatable_field(std::string name, std::string C::*member) {
    field(std::move(name), member);
    m_info->m_fields.back().translatable = true;
    return *this;
  }

  template <class C, class E> ClassBinder& field(std::string name, E C::*member, EnumNames<E> names) {
    static_assert(std::is_enum_v<E>, "names are for enum fields");
    FieldInfo f;
    f.name = std::move(name);
    f.type_name = "one of" + list_names(names);
    f.compile = [member, names = std::move(names)](std::string_view text) -> CompiledField {
      std::string_view wanted = trim(text);
      for (auto& [n, value] : names)
        if (n == wanted)
          return {[member, v = value](Component& c, const FieldContext&) {
                    static_cast<T&>(c).*member = v;
                    return std::string();
                  },
                  {},
                  {}};
      return {{}, {}, format("'{}' is not one of{}", wanted, list_names(names))};
    };
    m_info->m_fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R, class P> ClassBinder& property(std::string name, R (C::*setter)(P)) {
    static_assert(std::is_base_of_v<C, T>, "the setter must belong to the bound class or a base");
    using V = std::remove_cvref_t<P>;
    static_assert(!detail::IsRef<V>::value, "references must be fields, so that clones can re-point them");
    add_field<V>(std::move(name), [setter](T& t, V v) { (t.*setter)(std::move(v)); });
    return *this;
  }

  template <class C, class R, class... A> ClassBinder& method(std::string name, R (C::*fn)(A...)) {
    return add_method<A...>(std::move(name), [fn](T& t, A... a) { (t.*fn)(std::forward<A>(a)...); });
  }
  template <class C, class R, class... A> ClassBinder& method(std::string name, R (C::*fn)(A...) const) {
    return add_method<A...>(std::move(name), [fn](T& t, A... a) { (t.*fn)(std::forward<A>(a)...); });
  }

  template <class C, class... A> ClassBinder& notice(std::string name, Notice<A...> C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the notice must belong to the bound class or a base");
    NoticeInfo n;
    n.name = std::move(name);
    n.value = Notice<A...>::value_kind();
    n.access = [member](Component& c) -> NoticeBase& { return static_cast<T&>(c).*member; };
    m_info->m_notices.push_back(std::move(n));
    return *this;
  }

  // Takes over every name Base declares (Base's bind() runs once for Base itself). A class
  // derived through Registered<T, Base> inherits Base's names without asking; asking again
  // changes nothing.
  template <class Base> ClassBinder& inherit() {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "inherit a base class");
    const ClassInfo& base = detail::class_info_storage<Base>();
    if (std::find(m_info->m_bases.begin(), m_info->m_bases.end(), &base) != m_info->m_bases.end()) return *this;
    for (auto& f : base.m_fields) m_info->m_fields.push_back(f);
    for (auto& m : base.m_methods) m_info->m_methods.push_back(m);
    for (auto& n : base.m_notices) m_info->m_notices.push_back(n);
    m_info->m_bases.push_back(&base);
    return *this;
  }

private:
  template <class E> static std::string list_names(const EnumNames<E>& names) {
    std::string out;
    for (auto& n : names) out += " " + n.first;
    return out;
  }

  template <class V, class Set> FieldInfo& add_field(std::string name, Set set) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (detail::IsRef<V>::value) {
      f.type_name = std::is_same_v<V, Ref<Object>> ? "reference to an object" : "reference to a component";
      f.compile = [set](std::string_view text) { return compile_reference<V>(text, set); };
    } else if constexpr (detail::IsShared<V>::value) {
      f.type_name = "resource path";
      f.compile = [set](std::string_view text) { return compile_resource<V>(text, set); };
    } else if constexpr (ResourceType<V>::value) {
      f.type_name = "resource path";
      f.compile = [set](std::string_view text) { return compile_resource<V>(text, set); };
    } else {
      static_assert(PlainFieldValue<V>, "unsupported field type (resources: include the header that marks "
                                        "them as ResourceType, e.g. engine/assets/resource_types.h)");
      f.type_name = std::string(FieldCodec::type_name(static_cast<const V*>(nullptr)));
      f.compile = [set](std::string_view text) -> CompiledField {
        V value{};
        if (std::string error = FieldCodec::parse(text, value); !error.empty()) return {{}, {}, error};
        return {[set, value](Component& c, const FieldContext&) {
                  set(static_cast<T&>(c), value);
                  return std::string();
                },
                {},
                {}};
      };
    }
    m_info->m_fields.push_back(std::move(f));
    return m_info->m_fields.back();
  }

  template <class V, class Set> static CompiledField compile_reference(std::string_view text, Set set) {
    std::string path(trim(text));
    CompiledField out;
    out.reference_path = path;
    out.apply = [set, path](Component& c, const FieldContext& context) -> std::string {
      if (path.empty()) {
        set(static_cast<T&>(c), V());
        return {};
      }
      Object* target = context.resolve(path);
      if (!target) return format("no object at path '{}'", path);
      if constexpr (std::is_same_v<V, Ref<Object>>) {
        set(static_cast<T&>(c), target->ref());
      } else {
        using U = typename detail::IsRef<V>::Target;
        U* component = target->get_component<U>();
        if (!component) return format("object '{}' has no component of the referenced class", path);
        set(static_cast<T&>(c), V(component));
      }
      return {};
    };
    return out;
  }

  // The resource is looked up on every instantiation (the folder caches it), so a cached
  // template does not keep pictures alive by itself.
  template <class V, class Set> static CompiledField compile_resource(std::string_view text, Set set) {
    std::string path(trim(text));
    CompiledField out;
    out.apply = [set, path](Component& c, const FieldContext& context) -> std::string {
      set(static_cast<T&>(c), path.empty() ? V() : load_resource<V>(context, path));
      return {};
    };
    return out;
  }

  // A missing resource leaves the field empty; the context has logged it.
  template <class V> static V load_resource(const FieldContext& context, std::string_view path) {
    if constexpr (detail::IsShared<V>::value) {
      using R = typename detail::IsShared<V>::Resource;
      return std::static_pointer_cast<R>(context.load_resource(typeid(R), path));
    } else {
      std::shared_ptr<void> loaded = context.load_resource(typeid(V), path);
      return loaded ? *std::static_pointer_cast<V>(loaded) : V();
    }
  }

  template <class... A, class Call> ClassBinder& add_method(std::string name, Call call) {
    static_assert(sizeof...(A) <= 1, "bound operations take at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      m.call = [call](Component& c, const ClassValue&) { call(static_cast<T&>(c)); };
    } else {
      using P = std::tuple_element_t<0, std::tuple<A...>>;
      static_assert(value_kind_of<P>() != ValueKind::None, "unsupported argument type for a bound operation");
      m.parameter = value_kind_of<P>();
      m.call = [call](Component& c, const ClassValue& v) { call(static_cast<T&>(c), from_class_value<P>(v)); };
    }
    m_info->m_methods.push_back(std::move(m));
    return *this;
  }

  ClassInfo* m_info;
};

namespace detail {
// The one ClassInfo of T, built from T::bind on first use. Its name is set by the first
// ClassRegistry::add<T>.
template <class T> ClassInfo& class_info_storage() {
  static ClassInfo info = [] {
    ClassInfo i;
    ClassBinder<T> binder(i);
    if constexpr (requires { typename T::RegisteredBase; }) {
      using Base = typename T::RegisteredBase;
      if constexpr (!std::is_same_v<Base, Component> && std::is_base_of_v<Registered<T, Base>, T>)
        binder.template inherit<Base>();
    }
    if constexpr (requires(ClassBinder<T> & b) { T::bind(b); }) T::bind(binder);
    return i;
  }();
  return info;
}
} // namespace detail

template <class T> const ClassInfo& class_info() { return detail::class_info_storage<T>(); }

} // namespace wb
