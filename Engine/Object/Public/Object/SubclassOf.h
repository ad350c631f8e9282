// TSubclassOf<T>: a class reference constrained to T and its subclasses. Assigning any other class (or null)
// leaves it null.
#pragma once

#include "Object/Class.h"

#include <cstddef>
#include <functional>

template <typename T> class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(std::nullptr_t) {}
    TSubclassOf(UClass* InClass) : Class(Accept(InClass)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

    TSubclassOf& operator=(UClass* InClass) { Class = Accept(InClass); return *this; }

    // --- access
    UClass* Get() const { return Class; }
    UClass* operator*() const { return Class; }
    UClass* operator->() const { checkf(Class, "TSubclassOf: dereferencing a null class"); return Class; }
    operator UClass*() const { return Class; }
    // The class's default object as a T; null when unset or abstract.
    T* GetDefaultObject() const { return Class ? Class->template GetDefaultObject<T>() : nullptr; }

    bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
    bool operator==(const UClass* Other) const { return Class == Other; }

private:
    static UClass* Accept(UClass* InClass) { return InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr; }

    UClass* Class = nullptr;
};

template <typename T> struct std::hash<TSubclassOf<T>>
{
    size_t operator()(const TSubclassOf<T>& Class) const noexcept { return std::hash<const UClass*>()(Class.Get()); }
};
