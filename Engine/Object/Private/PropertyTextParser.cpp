/*
 * Splits property text into words, quoted strings and single punctuation marks for the importers
 * of property types. Position only moves forward, and leading whitespace is skipped before a mark
 * or word is examined.
 */
#include "Object/PropertyTextParser.h"

bool FPropertyTextParser::IsDelimiter(TCHAR Unit)
{
    return Unit == u',' || Unit == u')' || Unit == u']' || Unit == u'}' || Unit == u':' || Unit == u'=' || Unit == u'(' || Unit == u'[' || Unit == u'{';
}

void FPropertyTextParser::SkipWhitespace()
{
    while (Position < Text.Len() && FChar::IsWhitespace(Text[Position])) ++Position;
}

bool FPropertyTextParser::AtEnd()
{
    SkipWhitespace();
    return Position >= Text.Len();
}

TCHAR FPropertyTextParser::Peek()
{
    SkipWhitespace();
    return Text.GetCharAt(Position);
}

bool FPropertyTextParser::Consume(TCHAR Unit)
{
    // A mismatch leaves the mark in place, so callers can test for one alternative after another.
    if (Peek() != Unit) return false;
    ++Position;
    return true;
}

bool FPropertyTextParser::ReadQuoted(FString& Out)
{
    Out.Empty();
    // Steps over the opening quote, which the caller has already seen.
    ++Position;
    while (Position < Text.Len())
    {
        TCHAR Unit = Text[Position++];
        if (Unit == u'"') return true;
        if (Unit == u'\\' && Position < Text.Len())
        {
            const TCHAR Escaped = Text[Position++];
            Unit = Escaped == u'n' ? u'\n' : Escaped == u't' ? u'\t' : Escaped;
        }
        Out.AppendChar(Unit);
    }
    // The text ended before a closing quote.
    return false;
}

bool FPropertyTextParser::ReadWord(FString& Out)
{
    if (Peek() == u'"') return ReadQuoted(Out);
    const int32 Start = Position;
    while (Position < Text.Len() && !IsDelimiter(Text[Position])) ++Position;
    // Inner spaces are kept: "Big Door , 3" gives "Big Door". An empty bare word is a failure,
    // while an empty quoted string is accepted.
    Out = Text.Mid(Start, Position - Start).TrimEnd();
    return !Out.IsEmpty();
}

FString FPropertyTextParser::ReadRest()
{
    FString Rest = Text.Mid(Position);
    Position = Text.Len();
    return Rest;
}

bool FPropertyTextParser::ReadText(FString& Out)
{
    // Inside a larger value the text must end at a delimiter. On its own it takes everything left,
    // so commas and brackets need no quotes.
    if (IsNested()) return ReadWord(Out);
    Out = ReadRest();
    return true;
}
