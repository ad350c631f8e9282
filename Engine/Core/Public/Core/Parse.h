// Reading switches and values out of a command line (or any text of the same shape).
//
// Tokens are separated by blanks. Double quotes group blanks into a token and may start anywhere in it
// (-Key="a b" and "-Key=a b" are the same token); inside them \" and \\ stand for " and \. Single quotes group
// too, with no escapes. An unclosed quote runs to the end of the text. A switch is a token that starts with
// '-' or '/'. Names and keys match ASCII letters in any case.
#pragma once

#include "Core/String.h"

struct FParse
{
    // --- switches
    // True when a whole token is "-Name" or "/Name": "-NameMore" and "-Name=1" are other switches.
    static bool Param(const FString& Stream, const FString& Name);

    // --- values
    // Finds the first token "-Key=..." or "/Key=..." and gives the rest of it with the quotes removed; the
    // value may be empty. Key is written with its '=' ("SavedDir="). With bStopOnSeparator an unquoted ','
    // ends the value. False, with Out untouched, when no token has the key.
    static bool Value(const FString& Stream, const FString& Key, FString& OutValue, bool bStopOnSeparator = true);
    // The numeric and boolean forms are false as well when the value does not read whole as that type.
    static bool Value(const FString& Stream, const FString& Key, int32& OutValue);
    static bool Value(const FString& Stream, const FString& Key, float& OutValue);
    // true/false, 1/0, yes/no, on/off.
    static bool Value(const FString& Stream, const FString& Key, bool& OutValue);

    // --- tokens
    // Reads the token at or after InOutPosition (an index into Stream) and moves past it; false at the end.
    static bool Token(const FString& Stream, int32& InOutPosition, FString& OutToken);
    // The first token that is not a switch (the map name of "Vastrel MapName -Switch"), or empty.
    static FString FirstNonSwitchToken(const FString& Stream);
};
