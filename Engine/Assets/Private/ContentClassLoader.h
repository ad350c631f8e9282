// Content classes: JSON files that define "/Game/Dir/BP_X.BP_X_C" as a subclass of a native class (or another
// content class) with an actor template. Objects of the class are built as the native parent; the hook then
// applies each template of the chain, the parent's first.
#pragma once

class UClass;
class UObject;
struct FAssetPath;
class FString;

namespace Vastrel::Assets
{
// Null, with a warning naming the file and the reason, when the file is not a valid content class.
UClass* LoadContentClass(const FAssetPath& Path, const FString& File);
// FContentClassHooks' template hook; a template that does not fit the object is logged, never fatal.
void ApplyContentClassTemplate(UObject& Object, const UClass& ContentClass);
} // namespace Vastrel::Assets
