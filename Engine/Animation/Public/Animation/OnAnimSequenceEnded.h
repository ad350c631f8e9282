// FOnAnimSequenceEnded: called on the game thread when a non-looping sequence reached its end. Handlers bound to
// an object are dropped once that object dies; handlers run in binding order.
#pragma once

#include "Core/Array.h"
#include "Core/Templates.h"
#include "Object/ObjectPtr.h"

class UAnimSequence;
class UObject;

class FOnAnimSequenceEnded
{
public:
    using FHandler = TFunction<void(UAnimSequence* Sequence)>;

    // --- binding
    void AddLambda(FHandler Handler) { Bindings.Add({TWeakObjectPtr<UObject>(), false, std::move(Handler)}); }
    template <typename T> void AddUObject(T* Object, void (T::*Method)(UAnimSequence*))
    {
        Bindings.Add({TWeakObjectPtr<UObject>(Object), true, [Object, Method](UAnimSequence* Sequence) { (Object->*Method)(Sequence); }});
    }
    void RemoveAll(const UObject* Object);
    void Clear() { Bindings.Reset(); }
    bool IsBound() const;

    // --- calling
    void Broadcast(UAnimSequence* Sequence) const;

private:
    struct FBinding
    {
        TWeakObjectPtr<UObject> Object;
        bool bHasObject = false;
        FHandler Handler;
    };
    static bool IsLive(const FBinding& Binding) { return !Binding.bHasObject || Binding.Object.IsValid(); }

    TArray<FBinding> Bindings;
};
