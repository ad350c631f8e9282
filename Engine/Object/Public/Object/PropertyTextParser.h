// FPropertyTextParser: the cursor that property values read their text form from.
//
// Text syntax (ExportText writes it, ImportText reads it):
//   bool          true / false (also 1 / 0, any case)
//   numbers       12, -3, 0.25, 1e3 (integers must be whole numbers in range)
//   text          top level: the whole text as written; inside brackets: "quoted" (\" \\ \n \t escapes)
//                 or a bare word up to the next , ) ] } : =
//   FName, FText  as text
//   vectors       (X=1,Y=2,Z=3) or [1,2,3]; FVector2D (X=,Y=); FRotator (Pitch=,Yaw=,Roll=) or [P,Y,R];
//                 FQuat (X=,Y=,Z=,W=); FLinearColor (R=,G=,B=,A=) or [R,G,B,A]; FColor the same with 0..255;
//                 FTransform (Rotation=(X=,Y=,Z=,W=),Translation=(X=,Y=,Z=),Scale3D=(X=,Y=,Z=));
//                 named fields may come in any order and missing ones keep their value
//   FGuid         32 hex digits
//   enums         enumerator name (any case) or its number
//   structs       (Field=Value,Other=Value)
//   arrays, sets  [a,b,c] or (a,b,c); empty [] (or empty text at top level)
//   maps          {Key:Value,Other:Value} ('=' also separates)
//   objects       the object path, "None" or empty for null; classes their class path
//   soft paths    the path text
#pragma once

#include "Core/String.h"

class FPropertyTextParser
{
public:
    explicit FPropertyTextParser(const FString& Text) : Text(Text) {}

    // --- nesting (text values read differently inside brackets)
    bool IsNested() const { return Depth > 0; }
    void BeginNested() { ++Depth; }
    void EndNested() { --Depth; }

    // --- reading
    void SkipWhitespace();
    bool AtEnd();
    // The next non-space unit, 0 at the end.
    TCHAR Peek();
    // Consumes Unit when it is next (after whitespace).
    bool Consume(TCHAR Unit);
    // A quoted string, or a bare word up to a delimiter (trimmed). False when neither is there.
    bool ReadWord(FString& Out);
    // Everything left, as written.
    FString ReadRest();
    // A text value: the rest at top level, a word when nested.
    bool ReadText(FString& Out);
    // A bracketed, comma-separated list: calls ReadElement once per element between Open and Close.
    // Accepts '[' or '(' as opener when Open is '['. Empty lists are fine.
    template <typename F> bool ReadList(TCHAR Open, F ReadElement);

private:
    static bool IsDelimiter(TCHAR Unit);
    bool ReadQuoted(FString& Out);

    FString Text;
    int32 Position = 0;
    int32 Depth = 0;
};

template <typename F> bool FPropertyTextParser::ReadList(TCHAR Open, F ReadElement)
{
    TCHAR Close;
    if (Open == u'[' && Consume(u'[')) Close = u']';
    else if (Open == u'[' && Consume(u'(')) Close = u')';
    else if (Open != u'[' && Consume(Open)) Close = Open == u'{' ? u'}' : u')';
    else return false;
    BeginNested();
    bool bOk = true;
    if (!Consume(Close))
    {
        do { bOk = ReadElement(); } while (bOk && Consume(u','));
        bOk = bOk && Consume(Close);
    }
    EndNested();
    return bOk;
}
