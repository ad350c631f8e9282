/*
 * Shows a user widget for a component in the world, either painted into a draw list of its own at
 * DrawSize or placed at a screen point. BeginPlay creates the widget if needed and registers it
 * with the viewport client for screen space; EndPlay undoes the registration and drops the tree.
 * Both paint paths get the tree from GetSlateRoot and measure it before painting.
 */
#include "UI/WidgetComponent.h"

#include "UI/GameViewportClient.h"
#include "UI/SlateApplication.h"

UWidgetComponent::UWidgetComponent()
{
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void UWidgetComponent::SetWidget(UUserWidget* InWidget)
{
    // Dropped so that the next GetSlateRoot takes the new widget's tree.
    SlateRoot.reset();
    Widget = InWidget;
}

SWidget& UWidgetComponent::GetSlateRoot()
{
    // This strong reference keeps the tree alive between paints, as the user widget holds a weak
    // one. Widget must not be null here.
    if (!SlateRoot) SlateRoot = Widget->TakeWidget();
    return *SlateRoot;
}

void UWidgetComponent::InitWidget()
{
    // A widget set earlier wins over WidgetClass.
    if (Widget || !WidgetClass) return;
    AActor* Owner = GetOwner();
    SetWidget(CreateWidget<UUserWidget>(Owner ? static_cast<UObject*>(Owner) : this, WidgetClass));
    // Replaces the owning player that CreateWidget took from the owner actor.
    if (Owner && Owner->GetOwner()) Widget->SetOwningPlayer(Owner->GetOwner());
}

void UWidgetComponent::SetWidgetSpace(EWidgetSpace InSpace)
{
    Space = InSpace;
    // Before play starts the space is just stored, and BeginPlay registers it.
    if (bRegistered || (GetOwner() && GetOwner()->HasActorBegunPlay())) UpdateRegistration();
}

void UWidgetComponent::UpdateRegistration()
{
    UGameViewportClient* Viewport = UGameViewportClient::GetActive();
    if (!Viewport) return;
    const bool bWanted = Space == EWidgetSpace::Screen;
    if (bWanted) Viewport->AddScreenSpaceWidget(this);
    else Viewport->RemoveScreenSpaceWidget(this);
    bRegistered = bWanted;
}

void UWidgetComponent::BeginPlay()
{
    Super::BeginPlay();
    InitWidget();
    UpdateRegistration();
}

void UWidgetComponent::EndPlay(EEndPlayReason Reason)
{
    if (UGameViewportClient* Viewport = UGameViewportClient::GetActive(); Viewport && bRegistered) Viewport->RemoveScreenSpaceWidget(this);
    bRegistered = false;
    SlateRoot.reset();
    Super::EndPlay(Reason);
}

void UWidgetComponent::PaintToDrawList(FDrawList& OutList, float DeltaSeconds)
{
    OutList.Reset();
    if (!Widget) return;
    SWidget& Root = GetSlateRoot();
    WorldPaintTime += DeltaSeconds;
    Root.SlatePrepass(1.0f);
    FWidgetStyle Style;
    Style.Opacity = TintColorAndOpacity.A;
    // Without a hit-test list the tree is drawn but registers for no pointer hits.
    FPaintArgs Args(OutList, nullptr, FSlateApplication::Get().GetFrameNumber(), WorldPaintTime, DeltaSeconds);
    Root.Paint(Args, FGeometry::MakeRoot(FVector2D(DrawSize), 1.0f), Style, true);
}

void UWidgetComponent::PaintAt(FPaintArgs& Args, const FVector2D& Pixels, float Scale)
{
    if (!Widget) return;
    SWidget& Root = GetSlateRoot();
    Root.SlatePrepass(Scale);
    const FVector2D Size = bDrawAtDesiredSize ? Root.GetDesiredSize() : FVector2D(DrawSize);
    // With Pixels (400, 300), Scale 2, Size (100, 50) and Pivot (0.5, 1) this gives (150, 100).
    const FVector2D TopLeft = Pixels / Scale - Size * Pivot;
    FWidgetStyle Style;
    Style.Opacity = TintColorAndOpacity.A;
    Root.Paint(Args, FGeometry::MakeRoot(Size, Scale).MakeChild(TopLeft, Size), Style, true);
}
