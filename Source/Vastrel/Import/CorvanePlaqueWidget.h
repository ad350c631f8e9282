// UCorvanePlaqueWidget: the face of a plaque beside a picture frame: the title, a gold divider and the
// description on a dark card. A created prop shows it in world space through its plaque widget component.
// Texts set before the tree exists appear when it is built.
#pragma once

#include "Core/String.h"
#include "UI/UserWidget.h"

class STextBlock;

class UCorvanePlaqueWidget : public UUserWidget
{
    VASTREL_CLASS(UCorvanePlaqueWidget, UUserWidget)

public:
    UCorvanePlaqueWidget() = default;

    static constexpr int32 MaxTitleLength = 80;
    static constexpr int32 MaxDescriptionLength = 320;

    // Keeps at most 80 and 320 UTF-16 units; an emoji across the cut is left out whole.
    void SetPlaqueText(const FString& Title, const FString& Description);
    const FString& GetPlaqueTitle() const { return PlaqueTitle; }
    const FString& GetPlaqueDescription() const { return PlaqueDescription; }

    // --- lifecycle overrides
    void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
    TSharedRef<SWidget> RebuildWidget() override;

private:
    void RefreshTexts();

    FString PlaqueTitle;
    FString PlaqueDescription;
    TSharedPtr<STextBlock> TitleTextBlock;
    TSharedPtr<STextBlock> DescriptionTextBlock;
};
