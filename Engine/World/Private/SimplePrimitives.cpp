// Primitives that are only drawn: arrows, billboards and world text.
#include "World/ArrowComponent.h"
#include "World/BillboardComponent.h"
#include "World/TextRenderComponent.h"
#include "World/Texture2D.h"

UArrowComponent::UArrowComponent() = default;

UBillboardComponent::UBillboardComponent() = default;

// Null is accepted and stored like any other sprite. The render state is marked dirty even when
// the sprite is unchanged.
void UBillboardComponent::SetSprite(UTexture2D* NewSprite)
{
    Sprite = NewSprite;
    MarkRenderStateDirty();
}

UTextRenderComponent::UTextRenderComponent() = default;

// As in the other setters here, the new value goes in before the render state is marked, so direct
// writes to the field skip that mark.
void UTextRenderComponent::SetText(const FText& Value)
{
    Text = Value;
    MarkRenderStateDirty();
}

void UTextRenderComponent::SetTextRenderColor(FColor Value)
{
    TextRenderColor = Value;
    MarkRenderStateDirty();
}

// The size is stored as passed, with no clamp, so zero and negative values are kept.
void UTextRenderComponent::SetWorldSize(float Value)
{
    WorldSize = Value;
    MarkRenderStateDirty();
}

void UTextRenderComponent::SetHorizontalAlignment(EHorizTextAlignment Value)
{
    HorizontalAlignment = Value;
    MarkRenderStateDirty();
}

void UTextRenderComponent::SetVerticalAlignment(EVerticalTextAlignment Value)
{
    VerticalAlignment = Value;
    MarkRenderStateDirty();
}
