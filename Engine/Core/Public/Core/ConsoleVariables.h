// Console variables: named bool, int, float and string settings in one registry, set by code, by the console,
// from the command line (-ExecCmds="Name Value, Name2 Value2") or from settings files.
//
// Every value remembers who set it. A set whose priority is lower than the one that set the current value is
// ignored, so a command-line setting survives a later default from a settings file. Priorities, lowest first:
// Constructor (the registered default) < Scalability < GameSetting < ProjectSetting < Console < Commandline <
// Code. Names are case-insensitive. The registry belongs to the game thread.
#pragma once

#include "Core/Map.h"
#include "Core/String.h"
#include "Core/Templates.h"

#include <type_traits>

enum EConsoleVariableFlags : uint8
{
    ECVF_SetByConstructor,
    ECVF_SetByScalability,
    ECVF_SetByGameSetting,
    ECVF_SetByProjectSetting,
    ECVF_SetByConsole,
    ECVF_SetByCommandline,
    ECVF_SetByCode,
};

enum class EConsoleVariableType : uint8 { Bool, Int, Float, String };

class IConsoleVariable
{
public:
    virtual ~IConsoleVariable() = default;

    // --- reading: any type reads as any other (a string reads as a number when it holds one, else zero)
    virtual bool GetBool() const = 0;
    virtual int32 GetInt() const = 0;
    virtual float GetFloat() const = 0;
    virtual FString GetString() const = 0;

    // --- writing
    // Text is read as the variable's type. Returns false, changing nothing, when the priority is too low or
    // the text does not read as that type (the latter with a warning).
    virtual bool Set(const FString& Value, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
    bool Set(const char* Value, EConsoleVariableFlags SetBy = ECVF_SetByCode) { return Set(FString(Value), SetBy); }
    bool Set(bool Value, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    bool Set(int32 Value, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    bool Set(float Value, EConsoleVariableFlags SetBy = ECVF_SetByCode);

    // --- description
    virtual const FString& GetName() const = 0;
    virtual const FString& GetHelp() const = 0;
    virtual EConsoleVariableType GetType() const = 0;
    virtual EConsoleVariableFlags GetSetBy() const = 0;
};

class FConsoleManager
{
public:
    static FConsoleManager& Get();

    // --- registry
    // Registering a name twice returns the first variable when the types match (with a warning); a second
    // registration with another type is a programmer error.
    IConsoleVariable* RegisterConsoleVariable(const FString& Name, bool Default, const FString& Help);
    IConsoleVariable* RegisterConsoleVariable(const FString& Name, int32 Default, const FString& Help);
    IConsoleVariable* RegisterConsoleVariable(const FString& Name, float Default, const FString& Help);
    IConsoleVariable* RegisterConsoleVariable(const FString& Name, const FString& Default, const FString& Help);
    IConsoleVariable* RegisterConsoleVariable(const FString& Name, const char* Default, const FString& Help);
    // Removes and destroys the variable; pointers to it dangle afterwards.
    void UnregisterConsoleVariable(const FString& Name);
    // Null when no variable has that name.
    IConsoleVariable* FindConsoleVariable(const FString& Name) const;

    // --- commands
    // "Name Value" sets the variable; "Name" alone logs its value. Unknown names log a warning; false then, or
    // when the set was refused.
    bool ProcessCommand(const FString& Command, EConsoleVariableFlags SetBy = ECVF_SetByConsole);
    // Runs every comma-separated command of -ExecCmds="..." at console priority.
    void ExecCommandsFromCommandLine(const FString& CommandLine);

private:
    FConsoleManager() = default;
    IConsoleVariable* Register(const FString& Name, EConsoleVariableType Type, const FString& Default, const FString& Help);

    // Keyed by the lower-case name.
    TMap<FString, TUniquePtr<IConsoleVariable>> Variables;
};

// Registers a variable for as long as it lives; as a static, from start-up to exit. T is bool, int32, float
// or FString.
template <typename T> class TAutoConsoleVariable
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> || std::is_same_v<T, FString>,
                  "console variables are bool, int32, float or FString");

public:
    TAutoConsoleVariable(const char* Name, const T& Default, const char* Help)
        : Variable(FConsoleManager::Get().RegisterConsoleVariable(FString(Name), Default, FString(Help))) {}
    ~TAutoConsoleVariable() { FConsoleManager::Get().UnregisterConsoleVariable(Variable->GetName()); }
    TAutoConsoleVariable(const TAutoConsoleVariable&) = delete;
    TAutoConsoleVariable& operator=(const TAutoConsoleVariable&) = delete;

    T GetValueOnGameThread() const
    {
        if constexpr (std::is_same_v<T, bool>) return Variable->GetBool();
        else if constexpr (std::is_same_v<T, int32>) return Variable->GetInt();
        else if constexpr (std::is_same_v<T, float>) return Variable->GetFloat();
        else return Variable->GetString();
    }
    IConsoleVariable* AsVariable() const { return Variable; }
    IConsoleVariable* operator->() const { return Variable; }

private:
    IConsoleVariable* Variable;
};
