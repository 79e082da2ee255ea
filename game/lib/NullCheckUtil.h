#pragma once
// NullCheckUtil: calls and lookups that tolerate what is missing, for code
// that is handed optional callbacks, lists and maps (a screen wired half-way,
// a table that lacks a row). Each is a thin guard over the standard library:
// a missing thing, or an index out of range, gives the type's default and,
// in the forms that take a result, false.
//
// "Exists" means a non-empty std::function or a non-null pointer; containers
// come by pointer so that "no list at all" can be said.
#include <any>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class NullCheckUtil {
  public:
    // Calls the action with the arguments when it exists; whether it did.
    template <class Action, class... Args>
    static bool Execute_Action(const Action& _action, Args&&... args) {
        if (!Exists(_action)) return false;
        _action(std::forward<Args>(args)...);
        return true;
    }

    // `result` becomes the default, then the function's value when it exists.
    // (The result comes before the arguments here, so any number may follow.)
    template <class Func, class Result, class... Args>
    static bool Execute_Func(const Func& func, Result& result, Args&&... args) {
        result = Result{};
        if (!Exists(func)) return false;
        result = func(std::forward<Args>(args)...);
        return true;
    }

    template <class T>
    static bool GetDataFromList(const std::vector<T>* _list, int _index, T& _result) {
        _result = T{};
        if (!_list || _index < 0 || size_t(_index) >= _list->size()) return false;
        _result = (*_list)[size_t(_index)];
        return true;
    }
    template <class T>
    static T GetDataFromList(const std::vector<T>* _list, int _index) {
        T result{};
        GetDataFromList(_list, _index, result);
        return result;
    }

    // The element as a T when it is one: a pointer array is cast down with
    // dynamic_cast, an array of std::any is asked for a T.
    template <class T, class Element>
    static bool GetDataFromObjectArray(const std::vector<Element>* _objects, int _index,
                                       T& _result) {
        _result = T{};
        if (IsNullOrEmpty_Collection(_objects) || _index < 0 || size_t(_index) >= _objects->size())
            return false;
        const Element& element = (*_objects)[size_t(_index)];
        if constexpr (std::is_same_v<Element, std::any>) {
            const T* value = std::any_cast<T>(&element);
            if (!value) return false;
            _result = *value;
        } else {
            static_assert(std::is_pointer_v<Element> && std::is_pointer_v<T>,
                          "an object array holds pointers or std::any");
            T value = dynamic_cast<T>(element);
            if (!value) return false;
            _result = value;
        }
        return true;
    }
    template <class T, class Element>
    static T GetDataFromObjectArray(const std::vector<Element>* _objects, int _index) {
        T result{};
        GetDataFromObjectArray(_objects, _index, result);
        return result;
    }

    template <class Map, class Key>
    static bool GetDataFromDictionary(const Map* _dictionary, const Key& _key,
                                      typename Map::mapped_type& _result) {
        _result = typename Map::mapped_type{};
        if (!_dictionary) return false;
        auto it = _dictionary->find(_key);
        if (it == _dictionary->end()) return false;
        _result = it->second;
        return true;
    }
    template <class Map, class Key>
    static typename Map::mapped_type GetDataFromDictionary(const Map* _dictionary,
                                                           const Key& _key) {
        typename Map::mapped_type result{};
        GetDataFromDictionary(_dictionary, _key, result);
        return result;
    }

    template <class Map, class Key, class Value>
    static void AddOrUpdateDictionary(Map* _dictionary, Key&& _key, Value&& _value) {
        if (_dictionary)
            _dictionary->insert_or_assign(std::forward<Key>(_key), std::forward<Value>(_value));
    }

    template <class Collection>
    static bool IsNullOrEmpty_Collection(const Collection* _collection) {
        return !_collection || std::empty(*_collection);
    }

  private:
    template <class F>
    static bool Exists(const F& f) {
        if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> ||
                      std::is_constructible_v<bool, const F&>)
            return bool(f);
        else
            return true;  // a lambda or functor object is always there
    }
};

}  // namespace game
