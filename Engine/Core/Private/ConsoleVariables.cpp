/*
 * Keeps a registry of named, typed settings that code and text commands can read and change.
 * Registration creates a variable with its default, and lookups find it by lower-cased name. New
 * values, typed or textual, go through one Set, which refuses lower-ranked sources and stores the
 * text in the type's canonical form; the typed getters parse that text again on each call.
 * Commands given on the command line take the same path through ProcessCommand.
 */
#include "Core/ConsoleVariables.h"

#include "Core/Log.h"
#include "Core/Parse.h"
#include "TextValues.h"

#include <algorithm>
#include <cstdint>

VASTREL_DEFINE_LOG_CATEGORY_STATIC(LogConsole);

namespace
{
const char* TypeName(EConsoleVariableType Type)
{
    switch (Type)
    {
    case EConsoleVariableType::Bool: return "bool";
    case EConsoleVariableType::Int: return "int";
    case EConsoleVariableType::Float: return "float";
    case EConsoleVariableType::String: return "string";
    }
    return "string";
}

// Holds the value as text in its canonical form for the type; reads convert from it.
class FConsoleVariable final : public IConsoleVariable
{
public:
    FConsoleVariable(const FString& InName, EConsoleVariableType InType, const FString& InHelp) : Name(InName), Help(InHelp), Type(InType) {}

    bool GetBool() const override
    {
        bool Value = false;
        // Text that is not a bool is judged as a number, so 0.5 gives true.
        return Vastrel::TextValues::Read(Text, Value) ? Value : GetFloat() != 0.0f;
    }
    int32 GetInt() const override
    {
        int32 Value = 0;
        // Text that is not an int falls through to the float, whose fraction is cut off: 2.7 gives
        // 2, and 1e10 ends at 2147483647.
        if (Vastrel::TextValues::Read(Text, Value)) return Value;
        // Saturates: converting a float beyond int32's range is undefined. GetFloat is always finite.
        return static_cast<int32>(std::clamp<double>(GetFloat(), INT32_MIN, INT32_MAX));
    }
    float GetFloat() const override
    {
        float Value = 0.0f;
        bool Flag = false;
        if (Vastrel::TextValues::Read(Text, Value)) return Value;
        // Reached when the text is no number: true counts as 1, while false and any other text
        // count as 0.
        return Vastrel::TextValues::Read(Text, Flag) && Flag ? 1.0f : 0.0f;
    }
    FString GetString() const override { return Text; }

    bool Set(const FString& Value, EConsoleVariableFlags SetBy) override
    {
        // Sources rank by enum value. An equal rank passes, so the later of two changes from the
        // same source wins.
        if (SetBy < CurrentSetBy) return false;
        FString Canonical;
        // A refused value leaves both the text and the recorded source as they were.
        if (!ToCanonical(Value, Canonical))
        {
            VASTREL_LOG(LogConsole, Warning, "Console variable %s (%s) cannot take \"%s\"", Name, TypeName(Type), Value);
            return false;
        }
        Text = Canonical;
        CurrentSetBy = SetBy;
        return true;
    }

    const FString& GetName() const override { return Name; }
    const FString& GetHelp() const override { return Help; }
    EConsoleVariableType GetType() const override { return Type; }
    EConsoleVariableFlags GetSetBy() const override { return CurrentSetBy; }

private:
    // Parses the value and writes it out again, so different accepted spellings of one value are
    // stored alike. Out is set only on success; strings pass unchanged.
    bool ToCanonical(const FString& Value, FString& Out) const
    {
        bool Flag = false;
        int32 Integer = 0;
        float Number = 0.0f;
        switch (Type)
        {
        case EConsoleVariableType::Bool:
            if (!Vastrel::TextValues::Read(Value, Flag)) return false;
            Out = Flag ? "true" : "false";
            return true;
        case EConsoleVariableType::Int:
            if (!Vastrel::TextValues::Read(Value, Integer)) return false;
            Out = FString::FromInt(Integer);
            return true;
        case EConsoleVariableType::Float:
            if (!Vastrel::TextValues::Read(Value, Number)) return false;
            Out = Vastrel::TextValues::Write(Number);
            return true;
        case EConsoleVariableType::String: Out = Value; return true;
        }
        return false;
    }

    FString Name;
    FString Help;
    EConsoleVariableType Type;
    FString Text;
    // Starting at the constructor rank lets the default from Register pass the check in Set, which
    // refuses only lower ranks.
    EConsoleVariableFlags CurrentSetBy = ECVF_SetByConstructor;
};

// A command's value may be quoted to keep its blanks.
FString Unquoted(const FString& Value)
{
    // Strips one outer pair and decodes no escapes. The length test keeps a lone quote, which both
    // starts and ends the text, from being cut.
    return Value.Len() >= 2 && Value.StartsWith("\"") && Value.EndsWith("\"") ? Value.Mid(1, Value.Len() - 2) : Value;
}
} // namespace

// The typed forms turn the value into text and call the virtual Set, so the rank check and
// conversion happen in one place.
bool IConsoleVariable::Set(bool Value, EConsoleVariableFlags SetBy) { return Set(FString(Value ? "true" : "false"), SetBy); }
bool IConsoleVariable::Set(int32 Value, EConsoleVariableFlags SetBy) { return Set(FString::FromInt(Value), SetBy); }
bool IConsoleVariable::Set(float Value, EConsoleVariableFlags SetBy) { return Set(Vastrel::TextValues::Write(Value), SetBy); }

FConsoleManager& FConsoleManager::Get()
{
    // Built on the first call, so variables registered during static initialisation find the
    // manager ready.
    static FConsoleManager Manager;
    return Manager;
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const FString& Name, bool Default, const FString& Help)
{
    return Register(Name, EConsoleVariableType::Bool, Default ? "true" : "false", Help);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const FString& Name, int32 Default, const FString& Help)
{
    return Register(Name, EConsoleVariableType::Int, FString::FromInt(Default), Help);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const FString& Name, float Default, const FString& Help)
{
    return Register(Name, EConsoleVariableType::Float, Vastrel::TextValues::Write(Default), Help);
}

IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const FString& Name, const FString& Default, const FString& Help)
{
    return Register(Name, EConsoleVariableType::String, Default, Help);
}

// Without this overload a string literal would pick the bool one, because the built-in
// pointer-to-bool conversion beats a conversion to FString.
IConsoleVariable* FConsoleManager::RegisterConsoleVariable(const FString& Name, const char* Default, const FString& Help)
{
    return Register(Name, EConsoleVariableType::String, FString(Default), Help);
}

IConsoleVariable* FConsoleManager::Register(const FString& Name, EConsoleVariableType Type, const FString& Default, const FString& Help)
{
    checkf(!Name.IsEmpty() && !Name.Contains(" "), "console variable names are one word");
    // A repeated registration returns the existing variable with its current value; the new
    // default and help text are ignored.
    if (IConsoleVariable* Existing = FindConsoleVariable(Name))
    {
        checkf(Existing->GetType() == Type, "console variable registered again with another type");
        VASTREL_LOG(LogConsole, Warning, "Console variable %s is already registered", Name);
        return Existing;
    }
    auto Variable = MakeUnique<FConsoleVariable>(Name, Type, Help);
    Variable->Set(Default, ECVF_SetByConstructor);
    // The key is lower-cased while the variable keeps its name as registered. The map owns the
    // object through a pointer, so the returned address stays good while other entries are added.
    return Variables.Add(Name.ToLower(), std::move(Variable)).get();
}

void FConsoleManager::UnregisterConsoleVariable(const FString& Name)
{
    // Destroys the variable, so pointers handed out earlier must not be used again.
    Variables.Remove(Name.ToLower());
}

IConsoleVariable* FConsoleManager::FindConsoleVariable(const FString& Name) const
{
    const TUniquePtr<IConsoleVariable>* Found = Variables.Find(Name.ToLower());
    return Found ? Found->get() : nullptr;
}

bool FConsoleManager::ProcessCommand(const FString& Command, EConsoleVariableFlags SetBy)
{
    const FString Trimmed = Command.TrimStartAndEnd();
    FString Name = Trimmed;
    FString Value;
    int32 Position = 0;
    // Position ends up behind the name and the rest is the value: for volume "a b", Name is volume
    // and Value is a b.
    if (FParse::Token(Trimmed, Position, Name)) Value = Unquoted(Trimmed.Mid(Position).TrimStartAndEnd());

    IConsoleVariable* Variable = FindConsoleVariable(Name);
    if (!Variable)
    {
        VASTREL_LOG(LogConsole, Warning, "Unknown console variable %s", Name);
        return false;
    }
    // A name alone prints the current value. An empty pair of quotes also ends here, because
    // Unquoted has already removed them.
    if (Value.IsEmpty())
    {
        VASTREL_LOG(LogConsole, Display, "%s = \"%s\"", Variable->GetName(), Variable->GetString());
        return true;
    }
    return Variable->Set(Value, SetBy);
}

void FConsoleManager::ExecCommandsFromCommandLine(const FString& CommandLine)
{
    FString Commands;
    // The value has to arrive with its commas, since they separate the commands.
    if (!FParse::Value(CommandLine, "ExecCmds=", Commands, false)) return;
    TArray<FString> Parts;
    Commands.ParseIntoArray(Parts, ",");
    for (const FString& Part : Parts)
        if (!Part.TrimStartAndEnd().IsEmpty()) ProcessCommand(Part, ECVF_SetByConsole);
}
