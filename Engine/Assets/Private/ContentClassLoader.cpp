/*
 * Turns a JSON file into a content class and later applies its template to objects of that class.
 * Loading reads the parent and the actor template, then creates the class with the template
 * attached. Resolving the parent may load another content class first, so loading can recurse. The
 * apply function gets the template back from the class and uses all of it on actors, but only the
 * properties on other objects.
 */
#include "ContentClassLoader.h"

#include "ActorTemplate.h"
#include "Assets/AssetPath.h"
#include "AssetsLog.h"
#include "Core/Map.h"
#include "JsonText.h"
#include "Object/Class.h"
#include "World/Actor.h"

namespace Vastrel::Assets
{
namespace
{
bool ParseContentClass(const FJson& Root, UClass*& OutParent, FActorTemplate& OutTemplate, FString& OutError)
{
    FString Type;
    FString Parent;
    // The type is checked before the keys, so a file of another type is refused for its type. A
    // message already set by ReadString is kept.
    if (!Root.is_object() || !ReadString(Root, "type", Type, OutError) || Type != "ContentClass")
    {
        if (OutError.IsEmpty()) OutError = "not a content class (\"type\" must be \"ContentClass\")";
        return false;
    }
    if (!CheckKnownKeys(Root, {"type", "parent", "addComponents", "components", "properties"}, OutError) ||
        !ReadString(Root, "parent", Parent, OutError))
        return false;
    // An empty parent means Actor. The base is UObject, so classes that are not actors can be
    // parents too.
    OutParent = ResolveClass(Parent.IsEmpty() ? FString("Actor") : Parent, UObject::StaticClass());
    if (!OutParent || OutParent->IsAbstract())
    {
        OutError = FString::Printf("unknown or abstract parent class \"%s\"", Parent);
        return false;
    }
    if (!ParseActorTemplate(Root, OutTemplate, OutError)) return false;
    const bool bHasComponents = !OutTemplate.AddComponents.IsEmpty() || !OutTemplate.Components.IsEmpty() || !OutTemplate.RootSettings.IsEmpty();
    // A non-actor gets only the property texts when the template is applied, so its components
    // would be dropped silently without this check.
    if (bHasComponents && !OutParent->IsChildOf(AActor::StaticClass()))
    {
        OutError = FString::Printf("components need an actor class, and %s is not one", OutParent->GetName());
        return false;
    }
    return true;
}
} // namespace

UClass* LoadContentClass(const FAssetPath& Path, const FString& File)
{
    // A parent chain that leads back to a class being loaded would recurse forever.
    static TSet<FString> Loading;
    const FString Key = Path.ToString().ToLower();
    FJson Root;
    FString Error;
    UClass* Parent = nullptr;
    auto Template = MakeShared<FActorTemplate>();
    // If A names B as parent and B names A, the second request for A finds its key here and fails,
    // which makes B and then the outer A fail as well.
    if (Loading.Contains(Key)) Error = "its parent chain leads back to itself";
    else
    {
        Loading.Add(Key);
        const bool bParsed = LoadJsonFile(File, Root, Error) && ParseContentClass(Root, Parent, *Template, Error);
        // Runs after success and failure alike; a key left behind would make a later load look
        // like a cycle.
        Loading.Remove(Key);
        if (bParsed) return UClass::CreateContentClass(Path.ToString(), Parent, Template);
    }
    VASTREL_LOG(LogAssets, Warning, "Cannot load class %s from %s: %s", Path.ToString(), File, Error);
    return nullptr;
}

void ApplyContentClassTemplate(UObject& Object, const UClass& ContentClass)
{
    // The cast is unchecked: it relies on LoadContentClass having stored an FActorTemplate in the
    // class.
    const auto Template = std::static_pointer_cast<const FActorTemplate>(ContentClass.GetContentTemplate());
    if (!Template) return;
    FString Error;
    AActor* Actor = Cast<AActor>(&Object);
    const bool bApplied = Actor ? ApplyActorTemplate(*Actor, *Template, Error) : ApplyPropertyTexts(Object, Template->Properties, Error);
    if (!bApplied)
        VASTREL_LOG(LogAssets, Warning, "Class %s: its template does not fit %s: %s", ContentClass.GetPathName(), Object.GetName(), Error);
}
} // namespace Vastrel::Assets
