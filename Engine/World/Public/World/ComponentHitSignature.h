// FComponentHitSignature: what a primitive calls when a swept move of it (or into it) was blocked. Handlers
// bound to an object are dropped once that object dies; handlers run in binding order.
#pragma once

#include "Core/Array.h"
#include "Core/Math/Math.h"
#include "Core/Templates.h"
#include "Object/Object.h"
#include "Object/ObjectPtr.h"

class AActor;
class UPrimitiveComponent;
struct FHitResult;

class FComponentHitSignature
{
public:
    using FHandler = TFunction<void(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                    FVector NormalImpulse, const FHitResult& Hit)>;

    // --- binding
    void AddLambda(FHandler Handler) { Bindings.Add({TWeakObjectPtr<UObject>(), false, std::move(Handler)}); }
    template <typename T>
    void AddDynamic(T* Object, void (T::*Method)(UPrimitiveComponent*, AActor*, UPrimitiveComponent*, FVector, const FHitResult&))
    {
        Bindings.Add({TWeakObjectPtr<UObject>(Object), true,
                      [Object, Method](UPrimitiveComponent* A, AActor* B, UPrimitiveComponent* C, FVector D, const FHitResult& E) { (Object->*Method)(A, B, C, D, E); }});
    }
    void RemoveAll(const UObject* Object)
    {
        Bindings.RemoveAll([Object](const FBinding& Each) { return Each.bHasObject && Each.Object.Get() == Object; });
    }
    void Clear() { Bindings.Reset(); }
    bool IsBound() const;

    // --- calling
    void Broadcast(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, const FVector& NormalImpulse,
                   const FHitResult& Hit) const;

private:
    struct FBinding
    {
        TWeakObjectPtr<UObject> Object;
        bool bHasObject = false;
        FHandler Handler;
    };
    bool IsLive(const FBinding& Binding) const { return !Binding.bHasObject || Binding.Object.IsValid(); }

    TArray<FBinding> Bindings;
};
