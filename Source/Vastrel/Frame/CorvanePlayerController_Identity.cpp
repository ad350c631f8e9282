// The first impression and the identity of the running game: the outdoor level's loading overlay with the
// welcome toast, the fall rescue back to the entry, and the character's display name in the user settings.
//
// Sections: loading overlay; fall rescue; display name.

#include "Core/CommandLine.h"
#include "Core/ConfigFile.h"
#include "Core/Log.h"
#include "Core/Parse.h"
#include "Frame/BrannockPlayerCharacter.h"
#include "Frame/CorvaneDisplayName.h"
#include "Frame/CorvanePlayerController.h"
#include "Menus/CorvaneQuickAccessWidget.h"
#include "UI/CoreStyle.h"
#include "UI/DeclarativeSyntax.h"
#include "UI/GameViewportClient.h"
#include "UI/SBorder.h"
#include "UI/SBoxPanel.h"
#include "UI/STextBlock.h"
#include "World/ActorIterator.h"
#include "World/StaticMeshActor.h"
#include "World/StaticMeshComponent.h"
#include "World/World.h"

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogCorvaneFrame);

namespace
{
// A floor tile within this horizontal distance of the origin, drawn in the last half second, counts as seen.
constexpr double FloorTileRadiusSquared = 1800.0 * 1800.0;
constexpr double RecentRenderSeconds = 0.5;
constexpr float OverlayLingerSeconds = 1.0f;
constexpr float WelcomeSeconds = 7.0f;
constexpr float RescueToastSeconds = 5.0f;
constexpr double FallRescueZ = 400.0;
// The seen time is kept in single precision; a linger missed only by that rounding counts as over.
constexpr double TimeRoundingSlack = 1e-6;

TSharedRef<SWidget> BuildOverlayLine(const char* Text, FName Typeface, float Size, const FLinearColor& Color)
{
    return SNew(STextBlock).Text(FText::FromString(FString(Text))).Font(FCoreStyle::GetDefaultFontStyle(Typeface, Size)).ColorAndOpacity(Color);
}

bool IsFloorTileSeenRendered(const AStaticMeshActor* Actor, double Now)
{
    if (Actor->IsActorBeingDestroyed() || !Actor->GetName().StartsWith(FString("floor_tile_1x"), ESearchCase::IgnoreCase)) return false;
    const FVector Location = Actor->GetActorLocation();
    if (Location.X * Location.X + Location.Y * Location.Y > FloorTileRadiusSquared) return false;
    const UStaticMeshComponent* Component = Actor->GetStaticMeshComponent();
    if (!Component || !Component->IsVisible()) return false;
    const double LastRender = Component->GetLastRenderTimeOnScreen();
    return LastRender > 0.0 && Now - LastRender < RecentRenderSeconds;
}
} // namespace

// --- loading overlay

void ACorvanePlayerController::ShowLoadingOverlay()
{
    if (FParse::Param(FCommandLine::Get(), FString("nullrhi")) || LoadingOverlay) return;
    // clang-format off
    LoadingOverlay = SNew(SBorder)
        .BorderImage(FCoreStyle::Get().GetBrush(FName("WhiteBrush")))
        .BorderBackgroundColor(FLinearColor(0.025f, 0.035f, 0.055f, 1.0f))
        .HAlign(HAlign_Center)
        .VAlign(VAlign_Center)
        [
            SNew(SVerticalBox)
            + SVerticalBox::Slot().HAlign(HAlign_Center).Padding(FMargin(20.0f))
              [BuildOverlayLine("Solmaro", FName("Bold"), 38.0f, FLinearColor(0.9f, 0.81f, 0.63f, 1.0f))]
            + SVerticalBox::Slot().HAlign(HAlign_Center).Padding(FMargin(12.0f))
              [BuildOverlayLine("정원을 준비하고 있어요...", FName("Regular"), 23.0f, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))]
            + SVerticalBox::Slot().HAlign(HAlign_Center).Padding(FMargin(16.0f))
              [BuildOverlayLine("첫 실행은 잠시 더 걸릴 수 있습니다", FName("Regular"), 16.0f, FLinearColor(0.68f, 0.72f, 0.77f, 1.0f))]
        ];
    // clang-format on
    if (UGameViewportClient* Viewport = UGameViewportClient::GetActive()) Viewport->AddViewportWidgetContent(LoadingOverlay, LoadingOverlayZOrder);
    LoadingOverlayShownTime = GetWorld() ? static_cast<float>(GetWorld()->GetTimeSeconds()) : 0.0f;
    SetIgnoreMoveInput(true);
    SetIgnoreLookInput(true);
}

void ACorvanePlayerController::UpdateLoadingOverlay()
{
    UWorld* World = GetWorld();
    if (!LoadingOverlay || !World) return;
    const double Now = World->GetTimeSeconds();
    if (FirstFloorRenderTime < 0.0f)
    {
        for (const AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
        {
            if (!IsFloorTileSeenRendered(Actor, Now)) continue;
            FirstFloorRenderTime = static_cast<float>(Now);
            break;
        }
    }
    const bool bFloorSeenLongEnough = FirstFloorRenderTime >= 0.0f && Now - FirstFloorRenderTime >= OverlayLingerSeconds - TimeRoundingSlack;
    // A level or renderer that never reports a tile must not leave the program deaf to input for good.
    const bool bGaveUp = FirstFloorRenderTime < 0.0f && Now - LoadingOverlayShownTime >= LoadingOverlayGiveUpSeconds - TimeRoundingSlack;
    if (!bFloorSeenLongEnough && !bGaveUp) return;
    if (bGaveUp)
    {
        VASTREL_LOG(LogCorvaneFrame, Warning, "No floor tile near the entry was seen rendered %.0f s after the loading overlay appeared; lifting it.",
                    LoadingOverlayGiveUpSeconds);
    }
    RemoveLoadingOverlay();
    if (!bWelcomeShown && QuickAccessWidget)
    {
        bWelcomeShown = true;
        ShowStatusOnBar(FText::FromString(FString("Solmaro에 오신 것을 환영합니다 · WASD 이동 · Space 점프 · 우하단 ? 조작 안내")), true);
        ArmToastHide(WelcomeSeconds);
    }
    if (FParse::Param(FCommandLine::Get(), FString("CorvanePelloryRescueVerify")))
    {
        FTimerHandle Handle;
        World->GetTimerManager().SetTimer(Handle, this, &ACorvanePlayerController::PelloryRescueVerifyLambda, 1.0f, false);
    }
}

void ACorvanePlayerController::RemoveLoadingOverlay()
{
    if (UGameViewportClient* Viewport = UGameViewportClient::GetActive()) Viewport->RemoveViewportWidgetContent(LoadingOverlay);
    LoadingOverlay.reset();
    SetIgnoreMoveInput(false);
    SetIgnoreLookInput(false);
    FlushPressedKeys();
}

// --- fall rescue

void ACorvanePlayerController::UpdateFallRescue()
{
    if (!IsPelloryMap() || LoadingOverlay || !ControlledCharacter) return;
    // Written as "not at or above", so a location that cannot be compared also counts as fallen.
    if (ControlledCharacter->GetActorLocation().Z >= FallRescueZ) return;
    ReturnCharacterToPelloryEntry();
    if (!QuickAccessWidget) return;
    ShowStatusOnBar(FText::FromString(FString("정원 밖으로 떨어져 입구로 돌아왔어요")), true);
    ArmToastHide(RescueToastSeconds);
}

// --- display name

bool ACorvanePlayerController::SetCharacterDisplayName(const FString& NewName, FString& OutError)
{
    FString Name;
    if (!ValidateCharacterDisplayName(NewName, Name, OutError)) return false;
    CharacterDisplayName = Name;
    if (ControlledCharacter) ControlledCharacter->SetCharacterName(Name);
    FConfigCache::Get().GetFile(FString(GGameUserSettingsIni)).SetString(FString(CharacterDisplayNameSection), FString(CharacterDisplayNameKey), Name);
    FConfigCache::Get().Flush(FString(GGameUserSettingsIni));
    OutError = FString();
    return true;
}

void ACorvanePlayerController::ReadStoredDisplayName()
{
    FString Stored;
    if (!FConfigCache::Get().GetFile(FString(GGameUserSettingsIni)).GetString(FString(CharacterDisplayNameSection), FString(CharacterDisplayNameKey), Stored))
    {
        return;
    }
    // An invalid stored name is ignored without a message and not written back.
    FString Unused;
    FString Name;
    if (!ValidateCharacterDisplayName(Stored, Name, Unused)) return;
    SetCharacterDisplayName(Name, Unused);
}
