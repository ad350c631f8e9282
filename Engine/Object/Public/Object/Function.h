// UFunction: a reflected no-argument member function, found by name (case-insensitive) on a class or its
// supers. List them once in a .cpp: VASTREL_FUNCTIONS(AMyActor, UpdateSunDirection, RefreshMaterial).
#pragma once

#include "Core/Name.h"
#include "Object/Preprocessor.h"
#include "Object/ScriptStruct.h"

class UClass;
class UObject;

class UFunction
{
public:
    using FInvoker = void (*)(UObject* Object);

    UFunction(FName Name, FInvoker Invoker) : Name(Name), Invoker(Invoker) {}

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    // Object must be of the class that registered the function (or derived from it).
    void Invoke(UObject* Object) const { Invoker(Object); }

private:
    FName Name;
    FInvoker Invoker;
};

namespace Vastrel::Detail
{
void AddFunction(UClass* Class, const char* Name, UFunction::FInvoker Invoker);
} // namespace Vastrel::Detail

#define VASTREL_FUNCTION_ENTRY(ClassName, FunctionName) \
    ::Vastrel::Detail::AddFunction(Class, #FunctionName, [](UObject* Object) { static_cast<ClassName*>(Object)->FunctionName(); });

#define VASTREL_FUNCTIONS(ClassName, ...) \
    template <> struct Vastrel::Detail::TFunctionList<ClassName> \
    { \
        static void Register() \
        { \
            UClass* const Class = ClassName::StaticClass(); \
            VASTREL_PP_FOR_EACH(VASTREL_FUNCTION_ENTRY, ClassName, __VA_ARGS__) \
        } \
    }; \
    static const ::Vastrel::Detail::FAutoRegister VASTREL_PP_CONCAT(VastrelFunctions_, ClassName){&::Vastrel::Detail::TFunctionList<ClassName>::Register};
