// What content classes and level actors say about an actor beyond its native class: property values (as text
// for ImportText), settings of components by name, and components to add. Parsed once from JSON, applied to
// each instance.
#pragma once

#include "JsonFields.h"

class AActor;
class UClass;
class UObject;

namespace Vastrel::Assets
{
struct FPropertyText
{
    FName Name;
    FString Text;
};

struct FComponentSettings
{
    FName Component;
    TArray<FPropertyText> Properties;
};

struct FComponentAddition
{
    FName Name;
    UClass* Class = nullptr;
    // None: attach to the root (or become it when the actor has none).
    FName AttachTo;
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector::OneVector;
    TArray<FPropertyText> Properties;
};

struct FActorTemplate
{
    TArray<FPropertyText> Properties;
    TArray<FPropertyText> RootSettings;
    TArray<FComponentSettings> Components;
    TArray<FComponentAddition> AddComponents;
};

// A native class by name ("StaticMeshActor", "AStaticMeshActor", "/Script/Engine.AStaticMeshActor") or a
// content class by path, derived from Base; null when there is none.
UClass* ResolveClass(const FString& NameOrPath, UClass* Base);

// Reads "properties", "root", "components" and "addComponents" of Object. Component classes are resolved here.
bool ParseActorTemplate(const FJson& Object, FActorTemplate& OutTemplate, FString& OutError);

// Sets each property of Target from its text, in order. A few settings run their setter instead of ImportText
// ("CollisionProfileName" on primitives, which must be a known profile). Fails at the first unknown property
// or unreadable value.
bool ApplyPropertyTexts(UObject& Target, const TArray<FPropertyText>& Properties, FString& OutError);
// Adds the components, then applies component settings, root settings and actor properties, in that order.
// Runs before the actor's construction finishes, which registers the added components with the rest.
bool ApplyActorTemplate(AActor& Actor, const FActorTemplate& Template, FString& OutError);
} // namespace Vastrel::Assets
