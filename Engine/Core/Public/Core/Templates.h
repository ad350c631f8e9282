// Smart pointers, callables and optionals: the standard types under the names the game uses.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// These aliases add no behaviour of their own, so the rules of the standard types hold unchanged.
template <typename T> using TSharedPtr = std::shared_ptr<T>;
// The same type as TSharedPtr, so the compiler does not stop it from being null.
template <typename T> using TSharedRef = std::shared_ptr<T>;
template <typename T> using TWeakPtr = std::weak_ptr<T>;
template <typename T> using TUniquePtr = std::unique_ptr<T>;
template <typename T> using TFunction = std::function<T>;
template <typename T> using TOptional = std::optional<T>;
template <typename A, typename B> using TTuple = std::pair<A, B>;

template <typename T, typename... Args> TSharedPtr<T> MakeShared(Args&&... InArgs)
{
    return std::make_shared<T>(std::forward<Args>(InArgs)...);
}

template <typename T, typename... Args> TUniquePtr<T> MakeUnique(Args&&... InArgs)
{
    return std::make_unique<T>(std::forward<Args>(InArgs)...);
}

// Takes an lvalue, so a non-const temporary does not compile. A const object gives a const rvalue,
// which usually ends in a copy.
template <typename T> T&& MoveTemp(T& Value) { return std::move(Value); }
