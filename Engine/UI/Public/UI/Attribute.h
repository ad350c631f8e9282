// TAttribute<T>: a widget property that holds either a value or a bound function. Widgets read it with Get()
// at layout and at paint, so a bound function is asked again every frame and the widget follows what it says.
#pragma once

#include "Core/Templates.h"

#include <concepts>
#include <type_traits>

template <typename T> class TAttribute
{
public:
    using FGetter = TFunction<T()>;

    // --- construction
    // Unset: reads as T{} (or as the default Get is given).
    TAttribute() = default;
    template <typename U> requires std::constructible_from<T, U&&> && (!std::is_invocable_v<U>)
    TAttribute(U&& InValue) : Value(std::forward<U>(InValue)), bSet(true) {}
    static TAttribute Create(FGetter InGetter)
    {
        TAttribute Result;
        Result.Bind(std::move(InGetter));
        return Result;
    }
    // Bound to a const method of a shared widget (held weakly: once the object is gone the value stays).
    template <typename ObjectType>
    static TAttribute CreateSP(const TSharedPtr<ObjectType>& Object, T (ObjectType::*Method)() const)
    {
        return Create([Weak = TWeakPtr<ObjectType>(Object), Method, Last = T()]() mutable {
            if (const TSharedPtr<ObjectType> Live = Weak.lock()) Last = ((*Live).*Method)();
            return Last;
        });
    }

    // --- reading
    const T& Get() const
    {
        if (Getter) Value = Getter();
        return Value;
    }
    const T& Get(const T& DefaultValue) const { return IsSet() ? Get() : DefaultValue; }
    bool IsSet() const { return bSet; }
    bool IsBound() const { return static_cast<bool>(Getter); }

    // --- changing
    void Set(const T& NewValue)
    {
        Getter = nullptr;
        Value = NewValue;
        bSet = true;
    }
    void Bind(FGetter InGetter)
    {
        Getter = std::move(InGetter);
        bSet = static_cast<bool>(Getter);
    }

private:
    mutable T Value{};
    FGetter Getter;
    bool bSet = false;
};
