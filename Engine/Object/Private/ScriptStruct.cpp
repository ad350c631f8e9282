/*
 * Creates the reflected types of plain structs, without a super, and registers them by name;
 * lookup ignores case, and the first struct added under a name keeps it.
 */
#include "Object/ScriptStruct.h"

#include "TypeRegistry.h"

UScriptStruct::UScriptStruct(FName Name, const FOps& Ops) : UStruct(Name, nullptr), Ops(Ops) {}

UScriptStruct* UScriptStruct::FindStruct(FName Name)
{
    return TTypeRegistry<UScriptStruct>::Get().Find(Name.ToString());
}

UScriptStruct* Vastrel::Detail::RegisterStruct(const char* Name, const UScriptStruct::FOps& Ops)
{
    UScriptStruct* Struct = new UScriptStruct(FName(Name), Ops);
    TTypeRegistry<UScriptStruct>::Get().Add(Struct);
    TTypeRegistry<UScriptStruct>::Get().AddKey(Struct->GetName(), Struct);
    return Struct;
}
