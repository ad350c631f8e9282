// The tagged reader's paths beside the expected order: saved fields in another order, a struct whose layout
// changed since it was saved, and values that do not fill their recorded length.
#include "Core/Log.h"
#include "Object/BinaryReader.h"
#include "Object/BinaryWriter.h"
#include "Object/Property.h"
#include "Object/ScriptStruct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// A book as an earlier build saved it and as this build declares it: fields reordered, Weight retyped, Shelf
// gone and Notes new. The two names have the same length, so a file of one can be relabelled as the other.
struct FTaggedBookOld
{
    VASTREL_STRUCT(FTaggedBookOld)

    FString Title;
    int32 Pages = 0;
    double Weight = 0.0;
    FString Shelf;
    bool bLent = false;
};

// Matched to the old struct by property name and type: Pages, Title and bLent fit, Weight changes
// from double to float, and Notes has nothing saved for it.
struct FTaggedBookNew
{
    VASTREL_STRUCT(FTaggedBookNew)

    int32 Pages = 0;
    FString Title;
    // The saved weights in the layout test run from 0.0 to 1.0, so 1.5 can only be this default
    // and not a converted value.
    float Weight = 1.5f;
    bool bLent = false;
    TArray<FString> Notes;
};

struct FTaggedLibraryOld
{
    VASTREL_STRUCT(FTaggedLibraryOld)

    FString Name;
    TArray<FTaggedBookOld> Books;
    int32 Visitors = 0;
};

// Same fields as the old library; only the element type of Books differs, so any change in layout
// lies one level down.
struct FTaggedLibraryNew
{
    VASTREL_STRUCT(FTaggedLibraryNew)

    FString Name;
    TArray<FTaggedBookNew> Books;
    int32 Visitors = 0;
};

// The order of names here is the order each struct is written in, which is what puts the old and
// new books out of step.
VASTREL_PROPERTIES(FTaggedBookOld, Title, Pages, Weight, Shelf, bLent)
VASTREL_PROPERTIES(FTaggedBookNew, Pages, Title, Weight, bLent, Notes)
VASTREL_PROPERTIES(FTaggedLibraryOld, Name, Books, Visitors)
VASTREL_PROPERTIES(FTaggedLibraryNew, Name, Books, Visitors)

namespace
{
// One saved property written by hand: name, type name, the recorded length, then whatever Value writes.
void WriteProperty(FBinaryWriter& Writer, const char* Name, const char* Type, int32 Length, const std::function<void(FBinaryWriter&)>& Value)
{
    // Length is written as given and not compared with what Value produces, so callers can record
    // a wrong length on purpose.
    Writer.WriteString(Name);
    Writer.WriteString(Type);
    Writer.WriteInt32(Length);
    Value(Writer);
}

TEST(TaggedRead, AStructWhoseLayoutChangedKeepsWhatStillFits)
{
    FTaggedLibraryOld Saved;
    Saved.Name = "작은 도서관";
    // Titles alternate between Korean and longer English text, and bLent is true for books 0 and
    // 3, so neighbouring books differ and a reader that loses its place shows up.
    for (int32 Index = 0; Index < 5; ++Index)
        Saved.Books.Add({Index % 2 == 0 ? FString::Printf("책 %d", Index) : FString::Printf("Book number %d", Index), 100 + Index, 0.25 * Index,
                         FString("A-3"), Index % 3 == 0});
    Saved.Visitors = 12;
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    FTaggedLibraryOld::StaticStruct()->WriteTagged(Writer, &Saved);

    // The books' type name appears once, in the library's tag for them.
    const std::string Old = "FTaggedBookOld", New = "FTaggedBookNew";
    auto& Data = Bytes.GetStdVector();
    const auto At = std::search(Data.begin(), Data.end(), Old.begin(), Old.end());
    // Stops before the copy, which would write past the end of the buffer if the name was not
    // found.
    ASSERT_NE(At, Data.end());
    std::copy(New.begin(), New.end(), At);

    FTaggedLibraryNew Loaded;
    // The target starts with more than was saved: a longer name and nine books. Reading must
    // replace the whole name and bring the array down to five.
    Loaded.Name = "a name much longer than the saved one, which must replace all of it";
    Loaded.Books.SetNum(9);
    // Has to exist before ReadTagged runs, as the log lines about skipped fields are written
    // during the read.
    FScopedLogCapture Log;
    FBinaryReader Reader(Bytes);
    ASSERT_TRUE(FTaggedLibraryNew::StaticStruct()->ReadTagged(Reader, &Loaded));
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_EQ(Loaded.Name, Saved.Name);
    ASSERT_EQ(Loaded.Books.Num(), Saved.Books.Num());
    for (int32 Index = 0; Index < Saved.Books.Num(); ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_EQ(Loaded.Books[Index].Title, Saved.Books[Index].Title);
        EXPECT_EQ(Loaded.Books[Index].Pages, Saved.Books[Index].Pages);
        EXPECT_EQ(Loaded.Books[Index].bLent, Saved.Books[Index].bLent);
        EXPECT_EQ(Loaded.Books[Index].Weight, 1.5f) << "a retyped field keeps its default";
        EXPECT_TRUE(Loaded.Books[Index].Notes.IsEmpty());
    }
    EXPECT_EQ(Loaded.Visitors, 12);
    EXPECT_TRUE(Log.Contains("Weight") && Log.Contains("Shelf")) << "no log line names the skipped fields";
}

TEST(TaggedRead, FieldsSavedInAnyOrderAllArrive)
{
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    // All five fields of FTaggedBookNew follow, none at its declared position except Weight.
    Writer.WriteInt32(5);
    // The length is 14: four bytes for the array count, four for the string length and six for two
    // Korean syllables of three UTF-8 bytes each.
    WriteProperty(Writer, "Notes", "TArray<FString>", 14, [](FBinaryWriter& Out) { Out.WriteInt32(1), Out.WriteString("메모"); });
    WriteProperty(Writer, "bLent", "bool", 1, [](FBinaryWriter& Out) { Out.WriteBool(true); });
    WriteProperty(Writer, "Title", "FString", 8, [](FBinaryWriter& Out) { Out.WriteString("Dune"); });
    // Weight follows Title as declared, so it is the one expected next.
    WriteProperty(Writer, "Weight", "float", 4, [](FBinaryWriter& Out) { Out.WriteFloat(0.75f); });
    // Declared first but saved last, so a reader that searches onward from the previous match has
    // to come back round to the start.
    WriteProperty(Writer, "Pages", "int32", 4, [](FBinaryWriter& Out) { Out.WriteInt32(412); });

    FTaggedBookNew Book;
    FBinaryReader Reader(Bytes);
    ASSERT_TRUE(FTaggedBookNew::StaticStruct()->ReadTagged(Reader, &Book));
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_EQ(Book.Pages, 412);
    EXPECT_EQ(Book.Title, "Dune");
    EXPECT_EQ(Book.Weight, 0.75f);
    EXPECT_TRUE(Book.bLent);
    EXPECT_EQ(Book.Notes, TArray<FString>({"메모"}));
}

TEST(TaggedRead, ValuesThatDoNotFillTheirLengthAreDamage)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FBinaryWriter&)> Write;
        bool bReads;
    };
    // Names and types all match FTaggedBookNew, so the values are read and not skipped. "Dune"
    // takes 4 + 4 = 8 bytes, so recorded lengths of 9 and 6 are both damage, even though the 9 is
    // backed by a real extra byte. The array claims three strings, but its 12 bytes hold only the
    // count and two empty ones. The last case is valid: a bool byte other than zero reads as true.
    const FCase Cases[] = {
        {"int32 recorded as 8 bytes", [](FBinaryWriter& Out) { WriteProperty(Out, "Pages", "int32", 8, [](FBinaryWriter& V) { V.WriteInt64(7); }); }, false},
        {"int32 recorded as 2 bytes", [](FBinaryWriter& Out) { WriteProperty(Out, "Pages", "int32", 2, [](FBinaryWriter& V) { V.WriteUInt8(7), V.WriteUInt8(0); }); }, false},
        {"float recorded as 8 bytes", [](FBinaryWriter& Out) { WriteProperty(Out, "Weight", "float", 8, [](FBinaryWriter& V) { V.WriteDouble(2.0); }); }, false},
        {"bool recorded as 2 bytes", [](FBinaryWriter& Out) { WriteProperty(Out, "bLent", "bool", 2, [](FBinaryWriter& V) { V.WriteUInt8(1), V.WriteUInt8(1); }); }, false},
        {"string shorter than its length", [](FBinaryWriter& Out) { WriteProperty(Out, "Title", "FString", 9, [](FBinaryWriter& V) { V.WriteString("Dune"), V.WriteUInt8(0); }); }, false},
        {"string longer than its length", [](FBinaryWriter& Out) { WriteProperty(Out, "Title", "FString", 6, [](FBinaryWriter& V) { V.WriteString("Dune"); }); }, false},
        {"array count its bytes cannot hold", [](FBinaryWriter& Out) { WriteProperty(Out, "Notes", "TArray<FString>", 12, [](FBinaryWriter& V) { V.WriteInt32(3), V.WriteInt32(0), V.WriteInt32(0); }); }, false},
        {"bool byte 2 is true", [](FBinaryWriter& Out) { WriteProperty(Out, "bLent", "bool", 1, [](FBinaryWriter& V) { V.WriteUInt8(2); }); }, true},
    };
    for (const FCase& Case : Cases)
    {
        TArray<uint8> Bytes;
        FBinaryWriter Writer(Bytes);
        // The property count; each case writes exactly one property after it.
        Writer.WriteInt32(1);
        Case.Write(Writer);
        FTaggedBookNew Book;
        FBinaryReader Reader(Bytes);
        EXPECT_EQ(FTaggedBookNew::StaticStruct()->ReadTagged(Reader, &Book), Case.bReads) << Case.Name;
        // The return value and the reader's error state must agree, so a caller may rely on
        // either.
        EXPECT_EQ(Reader.IsError(), !Case.bReads) << Case.Name;
        if (Case.bReads)
        {
            EXPECT_TRUE(Book.bLent) << Case.Name;
        }
    }
}
} // namespace
