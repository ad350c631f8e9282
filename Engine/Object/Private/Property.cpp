/*
 * Converts a single property of an object or struct to and from text, leaving the format to the
 * property's type.
 */
#include "Object/Property.h"

#include "Object/PropertyTextParser.h"

FString FProperty::ExportText(const void* Container) const
{
    FString Out;
    Type->Export(Out, ContainerPtrToValuePtr(Container), false);
    return Out;
}

bool FProperty::ImportText(const FString& Text, void* Container) const
{
    FPropertyTextParser Parser(Text);
    // Text left over after the value makes the import fail, but Import writes straight into the
    // container, so the field may have changed even when this returns false.
    return Type->Import(Parser, ContainerPtrToValuePtr(Container)) && Parser.AtEnd();
}

void Vastrel::Detail::SetPropertyFlags(UStruct* Struct, const char* Name, EPropertyFlags Flags)
{
    const FProperty* Property = Struct->FindPropertyByName(FName(Name));
    checkf(Property, "VASTREL_PROPERTY_FLAGS: no such property; list it with VASTREL_PROPERTIES first");
    const_cast<FProperty*>(Property)->SetFlags(Flags);
}
