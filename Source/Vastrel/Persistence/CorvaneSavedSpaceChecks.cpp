/*
 * Brings a loaded space within fixed bounds before use, changing the save object in place.
 * RemoveUnsafeSavedRecords is the entry: it runs the record arrays through KeepSafe, then repairs
 * settings and player state, and adds up what it dropped or fixed. Records fail as a whole, while
 * a bad number is replaced and its neighbours stay. ResolveSavedClass works apart from that pass
 * and tests its path again, so it does not depend on the pass having run.
 */
#include "Persistence/CorvaneSavedSpaceChecks.h"

#include "Object/Class.h"
#include "Object/ObjectGlobals.h"
#include "Persistence/CorvaneSpaceSaveGame.h"

#include <cmath>

namespace
{
using FLimits = FCorvaneSavedSpaceLimits;

bool IsFiniteVector(const FVector& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

// Drops the elements beyond Max and those failing IsSafe; returns how many went.
template <typename T, typename FPredicate> int32 KeepSafe(TArray<T>& Items, int32 Max, FPredicate IsSafe)
{
    // The cap comes first, so later records do not move up to replace unsafe ones: 20010 actors
    // with 3 unsafe among the first 20000 leave 19997 and return 10 + 3 = 13.
    int32 Dropped = 0;
    if (Items.Num() > Max)
    {
        Dropped += Items.Num() - Max;
        Items.SetNum(Max);
    }
    return Dropped + Items.RemoveAll([&IsSafe](const T& Item) { return !IsSafe(Item); });
}

bool HasSafeMeshStates(const TArray<FCorvaneInventoryMeshState>& States)
{
    // One bad mesh state fails the whole list, and with it the record that owns it; exactly 256
    // states still pass.
    return States.Num() <= FLimits::MaxPerRecord &&
           !States.ContainsByPredicate([](const FCorvaneInventoryMeshState& State) {
               return !IsSafeSavedTransform(State.RelativeTransform) || State.MaterialPaths.Num() > FLimits::MaxPerRecord;
           });
}

bool IsSafeActorRecord(const FCorvaneSavedActorState& Record)
{
    return IsSafeSavedTransform(Record.Transform) && IsAcceptableSavedClassPath(Record.ActorClassPath.ToString()) &&
           Record.MaterialPaths.Num() <= FLimits::MaxPerRecord && HasSafeMeshStates(Record.MeshStates);
}

bool IsSafeInventoryObject(const FCorvaneSavedInventoryActor& Record)
{
    return IsSafeSavedTransform(Record.SourceTransform) && IsAcceptableSavedClassPath(Record.ActorClassPath.ToString()) &&
           Record.MaterialPaths.Num() <= FLimits::MaxPerRecord && HasSafeMeshStates(Record.MeshStates);
}

// A number that is not finite takes the default's value.
template <typename T> int32 FixNumber(T& Value, T Default)
{
    // The return value is a count, 1 for a replaced number and 0 for a kept one, so callers can
    // sum the calls. Finite values pass whatever their size.
    if (std::isfinite(static_cast<double>(Value))) return 0;
    Value = Default;
    return 1;
}

int32 FixSettings(FCorvaneSavedSettingsState& S)
{
    // A default-constructed record supplies the fallbacks, so they follow the struct's
    // initializers. The calls in the sum may run in any order because they touch different fields.
    const FCorvaneSavedSettingsState D;
    // The lighting fields are never applied, so only the fields a load uses are checked.
    return FixNumber(S.MovementSpeedPercent, D.MovementSpeedPercent) + FixNumber(S.JumpHeightMeters, D.JumpHeightMeters) +
           FixNumber(S.FlashJumpDistanceMeters, D.FlashJumpDistanceMeters) + FixNumber(S.FireballArcHeightMeters, D.FireballArcHeightMeters) +
           FixNumber(S.FireballLandingDistanceMeters, D.FireballLandingDistanceMeters) +
           FixNumber(S.FireballMovementSpeedMetersPerSecond, D.FireballMovementSpeedMetersPerSecond) +
           FixNumber(S.FireballImpactSpreadPercent, D.FireballImpactSpreadPercent) + FixNumber(S.PlaylistPositionSeconds, D.PlaylistPositionSeconds) +
           FixNumber(S.PlaylistVolumePercent, D.PlaylistVolumePercent) +
           KeepSafe(S.PlaylistMp3Files, FLimits::MaxFiles, [](const FString&) { return true; });
}

int32 FixPlayer(UCorvaneSpaceSaveGame& Save)
{
    int32 Fixed = FixNumber(Save.CameraDistance, 300.0f);
    const FRotator& R = Save.ControlRotation;
    // One bad angle resets the whole rotation and counts as one fix.
    if (!std::isfinite(R.Pitch) || !std::isfinite(R.Yaw) || !std::isfinite(R.Roll))
    {
        Save.ControlRotation = FRotator::ZeroRotator;
        ++Fixed;
    }
    if (Save.bHasPlayerTransform && !IsSafeSavedTransform(Save.PlayerTransform))
    {
        // Clearing the flag marks the player transform as absent; the bad values themselves stay
        // in PlayerTransform, so readers must test the flag first.
        Save.bHasPlayerTransform = false;
        ++Fixed;
    }
    return Fixed;
}
} // namespace

bool IsSafeSavedTransform(const FTransform& Transform)
{
    const FVector& Location = Transform.GetTranslation();
    const FVector& Scale = Transform.GetScale3D();
    const FQuat& Rotation = Transform.GetRotation();
    // The finite tests must stand beside the range test: a comparison with NaN is false, so NaN
    // alone would slip past "greater than". GetAbsMax bounds negative coordinates too, and a
    // coordinate of exactly MaxCoordinate passes.
    if (!IsFiniteVector(Location) || !IsFiniteVector(Scale) || Location.GetAbsMax() > FLimits::MaxCoordinate) return false;
    if (Scale.GetAbsMax() > FLimits::MaxScale) return false;
    // The quaternion must be close to unit length: 0.995 passes, 0.98 and the zero quaternion
    // fail. A NaN or infinite component makes the length non-finite, so the components need no
    // test of their own.
    const double Length = std::sqrt(Rotation.X * Rotation.X + Rotation.Y * Rotation.Y + Rotation.Z * Rotation.Z + Rotation.W * Rotation.W);
    return std::isfinite(Length) && std::abs(Length - 1.0) < 0.01;
}

bool IsAcceptableSavedClassPath(const FString& Path)
{
    if (Path.IsEmpty()) return true;
    // These tests look at the whole path, so "/Game/../X" fails despite its accepted prefix.
    if (Path.Contains(FString("..")) || Path.Contains(FString("\\"))) return false;
    return Path.StartsWith(FString("/Script/"), ESearchCase::CaseSensitive) || Path.StartsWith(FString("/Game/"), ESearchCase::IgnoreCase);
}

UClass* ResolveSavedClass(const FString& Path, UClass* Base)
{
    // An empty path passes the acceptance test but names no class, hence the separate check here.
    if (Path.IsEmpty() || !IsAcceptableSavedClassPath(Path)) return nullptr;
    UClass* Class = nullptr;
    if (Path.StartsWith(FString("/Script/"), ESearchCase::CaseSensitive))
    {
        // Native classes only as registered, by their whole path; nothing is loaded for them.
        Class = UClass::FindClass(Path);
        // The found class must carry the whole requested path, not just a matching part of it;
        // letter case may differ after the "/Script/" prefix.
        if (Class && !Class->GetPathName().Equals(Path, ESearchCase::IgnoreCase)) Class = nullptr;
    }
    else
    {
        Class = StaticLoadClass(Base, nullptr, Path);
    }
    // Both branches meet here, so a native class is held to Base as well. A null Base accepts
    // whatever class was found.
    return Class && (!Base || Class->IsChildOf(Base)) ? Class : nullptr;
}

int32 RemoveUnsafeSavedRecords(UCorvaneSpaceSaveGame& Save)
{
    // The order of the passes does not matter, as they work on separate members; the sum mixes
    // dropped records with repaired values.
    int32 Dropped = KeepSafe(Save.Actors, FLimits::MaxActors, IsSafeActorRecord);
    Dropped += KeepSafe(Save.PlacedUnits, FLimits::MaxUnits, [](const FCorvaneSavedUnitState& Unit) {
        return IsSafeSavedTransform(Unit.Transform) && IsAcceptableSavedClassPath(Unit.UnitClassPath);
    });
    Dropped += KeepSafe(Save.Shortcuts, FLimits::MaxShortcuts, [](const FCorvaneSavedShortcutState&) { return true; });
    Dropped += KeepSafe(Save.InventoryGlbFiles, FLimits::MaxFiles, [](const FString&) { return true; });
    Dropped += KeepSafe(Save.InventoryMapObjects, FLimits::MaxInventoryObjects, IsSafeInventoryObject);
    Dropped += KeepSafe(Save.FrameImages, FLimits::MaxFrameImages, [](const FCorvaneSavedFrameImageState&) { return true; });
    return Dropped + FixSettings(Save.Settings) + FixPlayer(Save);
}
