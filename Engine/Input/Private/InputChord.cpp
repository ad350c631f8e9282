/*
 * Matches key events against a key with required modifiers, and converts such chords to and from
 * text like "Ctrl+Shift+S".
 */
#include "Input/InputChord.h"

#include "Core/Array.h"

bool FInputChord::IsSatisfiedBy(const FKey& EventKey, const FModifierKeysState& Held) const
{
    if (!Key.IsValid() || Key != EventKey) return false;
    // Only required modifiers are tested, so extra ones do no harm: Ctrl+S also matches while
    // Shift is held.
    return (!bShift || Held.IsShiftDown()) && (!bCtrl || Held.IsControlDown()) && (!bAlt || Held.IsAltDown());
}

FString FInputChord::ToString() const
{
    FString Result;
    if (bCtrl) Result += "Ctrl+";
    if (bShift) Result += "Shift+";
    if (bAlt) Result += "Alt+";
    return Result + Key.ToString();
}

bool FInputChord::Parse(const FString& Text, FInputChord& OutChord)
{
    TArray<FString> Parts;
    Text.ParseIntoArray(Parts, "+", false);
    if (Parts.IsEmpty()) return false;
    // The last part is the key; the parts before it must be modifiers, in any order.
    FInputChord Chord(FKey(FName(Parts.Last().TrimStartAndEnd())));
    if (!Chord.Key.IsValid()) return false;
    for (int32 Index = 0; Index + 1 < Parts.Num(); ++Index)
    {
        const FString Modifier = Parts[Index].TrimStartAndEnd();
        if (Modifier.Equals("Ctrl", ESearchCase::IgnoreCase)) Chord.bCtrl = true;
        else if (Modifier.Equals("Shift", ESearchCase::IgnoreCase)) Chord.bShift = true;
        else if (Modifier.Equals("Alt", ESearchCase::IgnoreCase)) Chord.bAlt = true;
        else return false;
    }
    // Assigned only after every part is accepted, so a failed parse leaves OutChord unchanged.
    OutChord = Chord;
    return true;
}
