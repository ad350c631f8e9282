// Generation-checked object references. Every live object owns one slot of the global object table; a slot
// gets a new generation when its object is freed. A reference holds (slot, generation) and reads null as soon
// as its object is marked destroyed, and forever after, even when the slot is reused by a new object.
// Equality is identity of the referenced object (two references to different, now destroyed, objects differ);
// compare with nullptr to ask for liveness.
#pragma once

#include "Core/CoreTypes.h"

#include <cstddef>
#include <functional>
#include <type_traits>

class UObject;

// (slot, generation) of one object. The default handle names nothing.
struct FObjectHandle
{
    int32 Index = INDEX_NONE;
    uint32 Generation = 0;

    // The handle of Object; the null handle for null.
    static FObjectHandle Of(const UObject* Object);
    // The object, or null once it is marked destroyed or its slot holds a newer object.
    UObject* Resolve() const;

    bool operator==(const FObjectHandle& Other) const = default;
};

template <> struct std::hash<FObjectHandle>
{
    size_t operator()(const FObjectHandle& Handle) const noexcept
    {
        return std::hash<uint64>()((static_cast<uint64>(static_cast<uint32>(Handle.Index)) << 32) | Handle.Generation);
    }
};

// A member reference to an object: behaves like T* but never dangles.
template <typename T> class TObjectPtr
{
public:
    TObjectPtr() = default;
    TObjectPtr(std::nullptr_t) {}
    TObjectPtr(T* Object) : Handle(FObjectHandle::Of(Object)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TObjectPtr(const TObjectPtr<U>& Other) : Handle(Other.GetHandle()) {}

    TObjectPtr& operator=(T* Object) { Handle = FObjectHandle::Of(Object); return *this; }
    TObjectPtr& operator=(std::nullptr_t) { Handle = {}; return *this; }

    // --- access (null once the object is destroyed)
    T* Get() const { return static_cast<T*>(Handle.Resolve()); }
    operator T*() const { return Get(); }
    T* operator->() const { T* Object = Get(); checkf(Object, "TObjectPtr: dereferencing a null or destroyed object"); return Object; }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    const FObjectHandle& GetHandle() const { return Handle; }

    // --- comparison
    template <typename U> bool operator==(const TObjectPtr<U>& Other) const { return Handle == Other.GetHandle(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* Object) const { return Handle == FObjectHandle::Of(Object); }

private:
    FObjectHandle Handle;
};

// A reference that does not pretend to be a pointer: ask Get() or IsValid() each time.
template <typename T> class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    TWeakObjectPtr(const T* Object) : Handle(FObjectHandle::Of(Object)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(const TObjectPtr<U>& Other) : Handle(Other.GetHandle()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Handle(Other.GetHandle()) {}

    TWeakObjectPtr& operator=(const T* Object) { Handle = FObjectHandle::Of(Object); return *this; }

    // --- access
    T* Get() const { return static_cast<T*>(Handle.Resolve()); }
    bool IsValid() const { return Get() != nullptr; }
    // True when it was never set or was reset (a destroyed object's reference is stale, not null).
    bool IsExplicitlyNull() const { return Handle.Index == INDEX_NONE; }
    void Reset() { Handle = {}; }
    T* operator->() const { T* Object = Get(); checkf(Object, "TWeakObjectPtr: dereferencing a null or destroyed object"); return Object; }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return IsValid(); }
    const FObjectHandle& GetHandle() const { return Handle; }

    // --- comparison
    template <typename U> bool operator==(const TWeakObjectPtr<U>& Other) const { return Handle == Other.GetHandle(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* Object) const { return Handle == FObjectHandle::Of(Object); }

private:
    FObjectHandle Handle;
};

template <typename T> struct std::hash<TObjectPtr<T>>
{
    size_t operator()(const TObjectPtr<T>& Ptr) const noexcept { return std::hash<FObjectHandle>()(Ptr.GetHandle()); }
};

template <typename T> struct std::hash<TWeakObjectPtr<T>>
{
    size_t operator()(const TWeakObjectPtr<T>& Ptr) const noexcept { return std::hash<FObjectHandle>()(Ptr.GetHandle()); }
};
