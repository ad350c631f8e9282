// FWidgetDriver: a headless game viewport for widget tests. It owns an active UGameViewportClient of a
// given pixel size, lays out and paints a frame after every input it sends (as the frame loop would), finds
// widgets in the viewport's trees by type, shown text or tag, and sends clicks, drags, wheel turns, keys and
// typed text to them at their painted centres. Destroying it removes every layer and resets the input state.
#pragma once

#include "Core/Math/IntPoint.h"
#include "UI/GameViewportClient.h"
#include "UI/Widget.h"

class FWidgetDriver
{
public:
    explicit FWidgetDriver(const FIntPoint& SizePixels = FIntPoint(1920, 1080));
    ~FWidgetDriver();
    FWidgetDriver(const FWidgetDriver&) = delete;
    FWidgetDriver& operator=(const FWidgetDriver&) = delete;

    // --- the viewport
    UGameViewportClient& Viewport() const { return *ViewportClient.Get(); }
    void SetViewportSize(const FIntPoint& SizePixels);
    // Adds a layer and paints a frame.
    void Add(const TSharedRef<SWidget>& Widget, int32 ZOrder = 0);
    // Lays out and paints one frame.
    void Tick(float DeltaSeconds = 1.0f / 60.0f);

    // --- finding (depth first, in paint order)
    TArray<TSharedPtr<SWidget>> FindAllWidgets() const;
    template <typename T> TArray<TSharedPtr<T>> FindAll() const;
    template <typename T> TSharedPtr<T> Find() const;
    // The first widget whose shown text (SWidget::GetDisplayString) equals Text.
    TSharedPtr<SWidget> FindByText(const FString& Text) const;
    TSharedPtr<SWidget> FindByTag(FName Tag) const;

    // --- where a widget was painted (absolute pixels)
    static FSlateRect RectOf(const TSharedPtr<SWidget>& Widget);
    static FVector2D CenterOf(const TSharedPtr<SWidget>& Widget);
    // What the last frame's text covers: per text run, its first glyph's pen position and the box around its
    // glyphs' bitmaps as the renderer draws them.
    struct FTextInk
    {
        FVector2D Pen;
        FSlateRect Ink;
    };
    TArray<FTextInk> PaintedTextInk() const;

    // --- pointer (each returns whether widgets or the game took the input)
    bool MoveTo(const FVector2D& Position);
    bool Press(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton);
    bool Release(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton);
    // Move, press and release at the position; the press's result.
    bool Click(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton);
    bool Click(const TSharedPtr<SWidget>& Widget, const FKey& Button = EKeys::LeftMouseButton) { return Click(CenterOf(Widget), Button); }
    bool DoubleClick(const FVector2D& Position);
    // Press at From, move to To in Steps even steps, release at To.
    void Drag(const FVector2D& From, const FVector2D& To, int32 Steps = 8, const FKey& Button = EKeys::LeftMouseButton);
    bool Wheel(const FVector2D& Position, float Delta);

    // --- keyboard
    // Press and release, with the modifiers held for both.
    bool Key(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState());
    bool KeyDown(const FKey& Key, bool bRepeat = false);
    bool KeyUp(const FKey& Key);
    bool TypeText(const FString& Text);
    bool Compose(const FString& Composition);

private:
    TObjectPtr<UGameViewportClient> ViewportClient;
    FVector2D Cursor = FVector2D::ZeroVector;
};

template <typename T> TArray<TSharedPtr<T>> FWidgetDriver::FindAll() const
{
    TArray<TSharedPtr<T>> Found;
    for (const TSharedPtr<SWidget>& Widget : FindAllWidgets())
    {
        if (TSharedPtr<T> Typed = std::dynamic_pointer_cast<T>(Widget)) Found.Add(Typed);
    }
    return Found;
}

template <typename T> TSharedPtr<T> FWidgetDriver::Find() const
{
    const TArray<TSharedPtr<T>> Found = FindAll<T>();
    return Found.IsEmpty() ? nullptr : Found[0];
}
