/*
 * Reads actor customisations from JSON and applies them to an actor. ParseActorTemplate turns the
 * object into an FActorTemplate, keeping property values as text and resolving component classes,
 * and changes no actor. ApplyActorTemplate then works on one actor: it adds components, sets
 * component properties, then the root's, then the actor's own. Both property and component steps
 * go through ApplyPropertyTexts, which prefers a setter from SetterSettings to a plain reflected
 * write. Every step stops at the first error, returning false with a message in OutError, and what
 * was parsed or applied before it stays in place.
 */
#include "ActorTemplate.h"

#include "Assets/AssetPath.h"
#include "Assets/AssetRegistry.h"
#include "Object/Class.h"
#include "Object/Property.h"
#include "World/Actor.h"
#include "World/ActorComponent.h"
#include "World/CollisionProfile.h"
#include "World/PrimitiveComponent.h"
#include "World/SceneComponent.h"

namespace Vastrel::Assets
{
namespace
{
// Label names the field in errors ("properties", "components.Mesh").
bool ReadPropertyObject(const FJson& Value, const std::string& Label, TArray<FPropertyText>& OutProperties, FString& OutError)
{
    if (!Value.is_object())
    {
        OutError = FString::Printf("\"%s\" must be an object of property values", Label.c_str());
        return false;
    }
    for (const auto& [Name, PropertyValue] : Value.items())
    {
        // The entry is appended before its value is checked, so after a failure the array ends
        // with a named but unusable entry; callers must drop the result when this returns false.
        FPropertyText& Property = OutProperties.AddDefaulted_GetRef();
        Property.Name = FName(ToFString(Name));
        if (!ValueToPropertyText(PropertyValue, Property.Text))
        {
            OutError = FString::Printf("\"%s\": property \"%s\" must be a string, a number or a boolean", Label.c_str(), Name.c_str());
            return false;
        }
    }
    return true;
}

bool ReadPropertyTexts(const FJson& Object, const char* Key, TArray<FPropertyText>& OutProperties, FString& OutError)
{
    // A missing key counts as success and leaves OutProperties untouched, which makes each such
    // section optional. The key also serves as the label in errors.
    const auto Found = Object.find(Key);
    return Found == Object.end() || ReadPropertyObject(*Found, Key, OutProperties, OutError);
}

bool ParseComponentSettings(const FJson& Object, TArray<FComponentSettings>& OutSettings, FString& OutError)
{
    const auto Found = Object.find("components");
    if (Found == Object.end()) return true;
    if (!Found->is_object())
    {
        OutError = "\"components\" must be an object keyed by component name";
        return false;
    }
    for (const auto& [Name, Settings] : Found->items())
    {
        FComponentSettings& Entry = OutSettings.AddDefaulted_GetRef();
        Entry.Component = FName(ToFString(Name));
        if (!ReadPropertyObject(Settings, "components." + Name, Entry.Properties, OutError)) return false;
    }
    return true;
}

// Messages here carry no position; ParseActorTemplate puts the index in front, giving for the
// third entry: "addComponents"[2]: must be an object.
bool ParseAddition(const FJson& Object, FComponentAddition& OutAddition, FString& OutError)
{
    if (!Object.is_object())
    {
        OutError = "must be an object";
        return false;
    }
    FString Name;
    FString ClassName;
    FString AttachTo;
    // The chain stops at the first failing read, so OutError keeps that reader's message.
    if (!CheckKnownKeys(Object, {"name", "class", "attachTo", "location", "rotation", "scale", "properties"}, OutError) ||
        !ReadString(Object, "name", Name, OutError) || !ReadString(Object, "class", ClassName, OutError) ||
        !ReadString(Object, "attachTo", AttachTo, OutError) ||
        !ReadPlacement(Object, OutAddition.Location, OutAddition.Rotation, OutAddition.Scale, OutError) ||
        !ReadPropertyTexts(Object, "properties", OutAddition.Properties, OutError))
        return false;
    if (Name.IsEmpty() || ClassName.IsEmpty())
    {
        OutError = "needs a \"name\" and a \"class\"";
        return false;
    }
    OutAddition.Name = FName(Name);
    // A none name is the signal AddComponent reads as "attach to the root, or become it".
    OutAddition.AttachTo = AttachTo.IsEmpty() ? FName() : FName(AttachTo);
    OutAddition.Class = ResolveClass(ClassName, UActorComponent::StaticClass());
    // An abstract class resolves but cannot be instantiated, so it is refused here, before
    // AddComponent would pass it to NewObject.
    if (!OutAddition.Class || OutAddition.Class->IsAbstract())
    {
        OutError = FString::Printf("unknown component class \"%s\"", ClassName);
        return false;
    }
    return true;
}

// Settings that are not plain fields: their setter does more than store the value (a collision profile sets
// enabled state, object type and every response), so files name them like properties and the setter runs.
struct FSetterSetting
{
    const char* Name;
    // A function instead of a UClass pointer, so StaticClass runs at lookup and not while this
    // table is being initialised.
    UClass* (*Class)();
    bool (*Apply)(UObject& Target, const FString& Text);
};

const FSetterSetting SetterSettings[] = {
    {"CollisionProfileName", &UPrimitiveComponent::StaticClass,
     [](UObject& Target, const FString& Text) {
         const FName Profile(Text.TrimStartAndEnd());
         // An unknown profile is refused before the setter runs, leaving the component as it was.
         if (!FCollisionProfile::Find(Profile)) return false;
         // The cast holds because FindSetterSetting returns this entry only for targets that are a
         // UPrimitiveComponent.
         static_cast<UPrimitiveComponent&>(Target).SetCollisionProfileName(Profile);
         return true;
     }},
};

const FSetterSetting* FindSetterSetting(const UObject& Target, FName Name)
{
    // Name and class must both match; the same name on another kind of object falls through to the
    // ordinary property lookup.
    for (const FSetterSetting& Setting : SetterSettings)
        if (FName(Setting.Name) == Name && Target.IsA(Setting.Class())) return &Setting;
    return nullptr;
}

UActorComponent* FindComponent(const AActor& Actor, FName Name)
{
    for (UActorComponent* Component : Actor.GetComponents())
        if (Component->GetFName() == Name) return Component;
    return nullptr;
}

bool AddComponent(AActor& Actor, const FComponentAddition& Addition, FString& OutError)
{
    // Names must be unique in the actor because settings and attachTo find components by name
    // alone.
    if (FindComponent(Actor, Addition.Name))
    {
        OutError = FString::Printf("component \"%s\" exists already", Addition.Name);
        return false;
    }
    UActorComponent* Component = NewObject<UActorComponent>(&Actor, Addition.Class, Addition.Name, RF_DefaultSubObject);
    if (!ApplyPropertyTexts(*Component, Addition.Properties, OutError))
    {
        // Printf builds its result before the assignment replaces OutError, so the inner message
        // can be one of the arguments.
        OutError = FString::Printf("component \"%s\": %s", Addition.Name, OutError);
        return false;
    }
    USceneComponent* Scene = Cast<USceneComponent>(Component);
    if (!Scene) return true;
    // Set after the properties, so the placement wins over any relative transform they wrote.
    Scene->SetRelativeTransform(FTransform(Addition.Rotation, Addition.Location, Addition.Scale));
    // With two additions that name no parent on an actor without a root, the first becomes the
    // root here and the second attaches to it below.
    if (Addition.AttachTo.IsNone() && !Actor.GetRootComponent())
    {
        Actor.SetRootComponent(Scene);
        return true;
    }
    // An unknown name and a component that is not a scene component both end as a null Parent and
    // share one error.
    USceneComponent* Parent = Addition.AttachTo.IsNone() ? Actor.GetRootComponent() : Cast<USceneComponent>(FindComponent(Actor, Addition.AttachTo));
    if (!Parent)
    {
        OutError = FString::Printf("component \"%s\": no scene component \"%s\" to attach to", Addition.Name, Addition.AttachTo);
        return false;
    }
    Scene->SetupAttachment(Parent);
    return true;
}
} // namespace

// Looks among the known classes first and asks the asset registry to load only when the text
// parses as a class path. A class outside Base gives null, just like an unknown one.
UClass* ResolveClass(const FString& NameOrPath, UClass* Base)
{
    UClass* Class = UClass::FindClass(NameOrPath);
    FAssetPath Path;
    if (!Class && FAssetPath::Parse(NameOrPath, Path) && Path.IsClassPath()) Class = FAssetRegistry::Get().LoadClass(NameOrPath);
    return Class && Class->IsChildOf(Base) ? Class : nullptr;
}

// Entries are appended, so OutTemplate should come in empty. Each section may be absent.
bool ParseActorTemplate(const FJson& Object, FActorTemplate& OutTemplate, FString& OutError)
{
    if (!ReadPropertyTexts(Object, "properties", OutTemplate.Properties, OutError) ||
        !ReadPropertyTexts(Object, "root", OutTemplate.RootSettings, OutError) ||
        !ParseComponentSettings(Object, OutTemplate.Components, OutError))
        return false;
    const auto Additions = Object.find("addComponents");
    if (Additions == Object.end()) return true;
    if (!Additions->is_array())
    {
        OutError = "\"addComponents\" must be an array";
        return false;
    }
    for (size_t Index = 0; Index < Additions->size(); ++Index)
    {
        if (!ParseAddition((*Additions)[Index], OutTemplate.AddComponents.AddDefaulted_GetRef(), OutError))
        {
            OutError = FString::Printf("\"addComponents\"[%d]: %s", static_cast<int>(Index), OutError);
            return false;
        }
    }
    return true;
}

bool ApplyPropertyTexts(UObject& Target, const TArray<FPropertyText>& Properties, FString& OutError)
{
    for (const FPropertyText& Property : Properties)
    {
        // Checked before the reflected properties, so a setting listed in the table runs its
        // setter even if the class also has a property of that name.
        if (const FSetterSetting* Setting = FindSetterSetting(Target, Property.Name))
        {
            if (Setting->Apply(Target, Property.Text)) continue;
            OutError = FString::Printf("bad value \"%s\" for %s setting \"%s\"", Property.Text, Target.GetClass()->GetName(), Property.Name);
            return false;
        }
        const FProperty* Found = Target.GetClass()->FindPropertyByName(Property.Name);
        if (!Found)
        {
            OutError = FString::Printf("%s has no property \"%s\"", Target.GetClass()->GetName(), Property.Name);
            return false;
        }
        if (!Found->ImportText(Property.Text, &Target))
        {
            OutError = FString::Printf("bad value \"%s\" for %s property \"%s\"", Property.Text, Found->GetTypeName(), Property.Name);
            return false;
        }
    }
    return true;
}

bool ApplyActorTemplate(AActor& Actor, const FActorTemplate& Template, FString& OutError)
{
    // Additions run in file order and before the settings: a parent must already exist when its
    // child is added, and "components" or "root" may then address what was added.
    for (const FComponentAddition& Addition : Template.AddComponents)
        if (!AddComponent(Actor, Addition, OutError)) return false;
    for (const FComponentSettings& Settings : Template.Components)
    {
        UActorComponent* Component = FindComponent(Actor, Settings.Component);
        if (!Component)
        {
            OutError = FString::Printf("no component \"%s\"", Settings.Component);
            return false;
        }
        if (!ApplyPropertyTexts(*Component, Settings.Properties, OutError)) return false;
    }
    // An empty "root" object asks for nothing, so it is accepted even on an actor without a root.
    if (!Template.RootSettings.IsEmpty())
    {
        USceneComponent* Root = Actor.GetRootComponent();
        if (!Root)
        {
            OutError = "\"root\" settings, but the actor has no root component";
            return false;
        }
        if (!ApplyPropertyTexts(*Root, Template.RootSettings, OutError)) return false;
    }
    return ApplyPropertyTexts(Actor, Template.Properties, OutError);
}
} // namespace Vastrel::Assets
