// FScopedEnv: sets (or, with a null value, unsets) an environment variable for one test and puts the old value
// back when it goes out of scope.
#pragma once

#include <cstdlib>
#include <string>

class FScopedEnv
{
public:
    FScopedEnv(const char* InName, const char* Value) : Name(InName)
    {
        if (const char* Old = std::getenv(Name))
        {
            OldValue = Old;
            bHadValue = true;
        }
        if (Value) setenv(Name, Value, 1);
        else unsetenv(Name);
    }
    ~FScopedEnv()
    {
        if (bHadValue) setenv(Name, OldValue.c_str(), 1);
        else unsetenv(Name);
    }
    FScopedEnv(const FScopedEnv&) = delete;
    FScopedEnv& operator=(const FScopedEnv&) = delete;

private:
    const char* Name;
    std::string OldValue;
    bool bHadValue = false;
};
