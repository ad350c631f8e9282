// ULineBatchComponent: world-space line segments for gizmos and helpers, drawn over the scene after post-process
// (bDrawOnTop, the default) or depth-tested against it. Lines stay until Flush. Lines are one pixel wide:
// GL core contexts draw no wider lines.
#pragma once

#include "World/PrimitiveComponent.h"

struct FBatchedLine
{
    FVector Start = FVector::ZeroVector;
    FVector End = FVector::ZeroVector;
    FLinearColor Color = FLinearColor::White;
};

class ULineBatchComponent : public UPrimitiveComponent
{
    VASTREL_CLASS(ULineBatchComponent, UPrimitiveComponent)

public:
    ULineBatchComponent();

    // --- lines (world space)
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color);
    void DrawLines(const TArray<FBatchedLine>& NewLines);
    void Flush();
    const TArray<FBatchedLine>& GetLines() const { return Lines; }

    // --- lifecycle overrides
    FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

    // --- settings (reflected)
    bool bDrawOnTop = true;

private:
    TArray<FBatchedLine> Lines;
};
