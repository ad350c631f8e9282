/*
 * Collects coloured lines until Flush and marks the render state dirty on each change, so that
 * drawing picks up the new list.
 */
#include "Render/LineBatchComponent.h"

ULineBatchComponent::ULineBatchComponent()
{
    CastShadow = false;
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void ULineBatchComponent::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color)
{
    Lines.Add(FBatchedLine{Start, End, Color});
    MarkRenderStateDirty();
}

void ULineBatchComponent::DrawLines(const TArray<FBatchedLine>& NewLines)
{
    Lines.Append(NewLines);
    MarkRenderStateDirty();
}

void ULineBatchComponent::Flush()
{
    Lines.Reset();
    MarkRenderStateDirty();
}

FBoxSphereBounds ULineBatchComponent::CalcBounds(const FTransform& LocalToWorld) const
{
    if (Lines.IsEmpty()) return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
    // The box starts at a real point; starting at the origin would stretch the bounds towards it
    // when the lines are far away.
    FBox Box(Lines[0].Start, Lines[0].Start);
    for (const FBatchedLine& Line : Lines)
    {
        Box += Line.Start;
        Box += Line.End;
    }
    return FBoxSphereBounds(Box.GetCenter(), Box.GetExtent(), Box.GetExtent().Size());
}
