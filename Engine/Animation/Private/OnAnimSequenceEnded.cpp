#include "Animation/OnAnimSequenceEnded.h"

#include "Object/Object.h"

void FOnAnimSequenceEnded::RemoveAll(const UObject* Object)
{
    Bindings.RemoveAll([Object](const FBinding& Each) { return Each.bHasObject && Each.Object.Get() == Object; });
}

bool FOnAnimSequenceEnded::IsBound() const
{
    return Bindings.ContainsByPredicate([](const FBinding& Each) { return IsLive(Each); });
}

void FOnAnimSequenceEnded::Broadcast(UAnimSequence* Sequence) const
{
    // A copy, so handlers may bind or unbind while the call runs.
    const TArray<FBinding> Current = Bindings;
    for (const FBinding& Binding : Current)
        if (IsLive(Binding)) Binding.Handler(Sequence);
}
