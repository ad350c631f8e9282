/*
 * Sends values through each property's binary and text forms and through the tagged struct form,
 * then compares the results with Identical or with expected text. MakeFilled supplies an object
 * whose reflected fields all differ from their defaults, so a field that fails to arrive shows up
 * as a mismatch. Values are read into fresh targets, since leftovers from an earlier read would
 * hide a failure. The last two tests write tagged bytes by hand or damage them, which also pins
 * the layout: a property count, then name, type, length and value for each property.
 */
#include "ObjectTestFixture.h"

namespace
{
class FPropertyTest : public FObjectTest
{
protected:
    // Every field away from its default, references to live objects.
    UObjTestAllTypes* MakeFilled()
    {
        UObjTestAllTypes* Object = NewObject<UObjTestAllTypes>(Outer);
        Object->bFlag = true;
        Object->Byte = 200;
        Object->Int = -123456;
        // Lies outside the int32 range, so a path that narrows to 32 bits would change it.
        Object->Long = -9000000000LL;
        // Neither 0.1 nor 1/3 has an exact binary form, so the text export has to print enough
        // digits to give back the same bits.
        Object->Single = 0.1f;
        Object->Precise = 1.0 / 3.0;
        // Multi-byte characters, a comma, quotes and a line break: the characters most likely to
        // upset a text form that uses commas and quotes as syntax.
        Object->Text = FString("쉼표, \"따옴표\" and\nlines");
        Object->Name = FName("Sun");
        Object->Display = FText::FromString("표시");
        Object->Location = FVector(1.5, -2.0, 1e9);
        Object->Pixel = FVector2D(640.0, 360.5);
        Object->Rotation = FRotator(10.0, 20.0, 30.0);
        // A quarter turn about Z with unit length. The transform below also uses a unit
        // quaternion, as four squares of 0.5 add up to 1.
        Object->Quat = FQuat(0.0, 0.0, 0.70710678118654752, 0.70710678118654752);
        Object->Transform = FTransform(FQuat(0.5, 0.5, 0.5, 0.5), FVector(1.0, 2.0, 3.0), FVector(2.0, 2.0, 0.5));
        Object->Linear = FLinearColor(0.25f, 0.5f, 1.0f, 0.75f);
        Object->Color = FColor(255, 10, 0, 128);
        Object->Guid = FGuid(1, 0xDEADBEEF, 3, 0xFFFFFFFF);
        Object->Stamp = FDateTime(2026, 12, 19, 3, 30, 5);
        Object->Mood = EObjTestMood::Lost;
        Object->Nested.Inner = {3, FString("inner")};
        // The comma inside a label must not be taken for the separator between items, and the
        // empty label must survive as an item of its own.
        Object->Nested.Items = {{1, FString("a,b")}, {2, FString("")}};
        Object->Nested.Offset = FVector(0.0, 0.0, 1.0);
        Object->Numbers = {1, -2, 3};
        Object->Words = {FString("one"), FString("two words"), FString("")};
        Object->Tags = {FName("Red"), FName("Blue")};
        Object->Scores.Add(FName("Moon"), 2);
        Object->Scores.Add(FName("Star"), -7);
        Object->Records.Add(FString("key:1"), FObjTestInner{9, FString("nine")});
        Object->Ref = NewObject<UObjTestBase>(Outer, FName("Target"));
        // A derived object behind a base-typed pointer; ObjectReferencesTravelAsPaths reuses its
        // path to check that a base reference accepts it.
        Object->WeakRef = NewObject<UObjTestDerived>(Outer, FName("WeakTarget"));
        Object->ClassRef = UObjTestDerived::StaticClass();
        Object->SoftPath = FSoftObjectPath("/Game/Props/Chair.Chair");
        Object->SoftRef = TSoftObjectPtr<UObjTestBase>(FString("/Game/Props/Lamp.Lamp"));
        Object->Scratch = 99;
        return Object;
    }

    static const UStruct* AllTypes() { return UObjTestAllTypes::StaticClass(); }
};

TEST_F(FPropertyTest, EveryPropertyRoundTripsThroughBinaryAndText)
{
    const UObjTestAllTypes* Source = MakeFilled();
    for (const FProperty* Property : AllTypes()->GetProperties())
    {
        SCOPED_TRACE(Property->GetName().ToUtf8());
        UObjTestAllTypes* Binary = NewObject<UObjTestAllTypes>(Outer);
        // Without this check a Read that does nothing would pass for any field MakeFilled forgot,
        // since both sides would hold the default.
        ASSERT_FALSE(Property->Identical(Source, Binary)) << "the filled value must differ from the default";

        TArray<uint8> Bytes;
        FBinaryWriter Writer(Bytes);
        Property->Write(Writer, Source);
        FBinaryReader Reader(Bytes);
        EXPECT_TRUE(Property->Read(Reader, Binary));
        // Read must use up exactly the bytes Write produced; a leftover would shift whatever is
        // stored after this property.
        EXPECT_TRUE(Reader.AtEnd());
        EXPECT_TRUE(Property->Identical(Source, Binary));

        // A second fresh object, because the binary pass has already filled the first one and
        // would mask a failed import.
        UObjTestAllTypes* Text = NewObject<UObjTestAllTypes>(Outer);
        const FString Exported = Property->ExportText(Source);
        EXPECT_TRUE(Property->ImportText(Exported, Text)) << Exported.ToUtf8();
        EXPECT_TRUE(Property->Identical(Source, Text)) << Exported.ToUtf8();
    }
}

TEST_F(FPropertyTest, TextFormsReadTheDocumentedSyntax)
{
    struct FCase
    {
        const char* Property;
        const char* Text;
        const char* ExpectedExport; // null: the import must fail
    };
    // Numbers out of range fail instead of wrapping: 256 does not become Byte 0, and 3000000000
    // exceeds the int32 maximum of 2147483647. Spaces around an Int are dropped, while Text keeps
    // them as written. Struct text may name its fields in any order and leave some out, so "(Z=3,
    // X=1)" gives Y=0.0, but an unknown field or a short list fails. A ClassRef naming an
    // unrelated class counts as imported and leaves the reference empty.
    const FCase Cases[] = {
        {"bFlag", "TRUE", "true"},
        {"bFlag", "0", "false"},
        {"bFlag", "yes", nullptr},
        {"Byte", "255", "255"},
        {"Byte", "256", nullptr},
        {"Int", " -42 ", "-42"},
        {"Int", "12x", nullptr},
        {"Int", "3000000000", nullptr},
        {"Precise", "1e3", "1000.0"},
        {"Single", "0.5", "0.5"},
        {"Text", "  as written, (kept) ", "  as written, (kept) "},
        {"Name", "SkyLight", "SkyLight"},
        {"Location", "[1,2,3]", "(X=1.0,Y=2.0,Z=3.0)"},
        {"Location", "(Z=3, X=1)", "(X=1.0,Y=0.0,Z=3.0)"},
        {"Location", "[1,2]", nullptr},
        {"Location", "(W=1)", nullptr},
        {"Rotation", "(Yaw=90)", "(Pitch=0.0,Yaw=90.0,Roll=0.0)"},
        {"Color", "(R=255,G=0,B=10,A=255)", "(R=255,G=0,B=10,A=255)"},
        {"Linear", "[1,0.5,0,1]", "(R=1.0,G=0.5,B=0.0,A=1.0)"},
        {"Transform", "(Translation=[1,2,3])", "(Rotation=(X=0.0,Y=0.0,Z=0.0,W=1.0),Translation=(X=1.0,Y=2.0,Z=3.0),Scale3D=(X=1.0,Y=1.0,Z=1.0))"},
        {"Stamp", "2026.02.28-23.59.07", "2026.02.28-23.59.07"},
        {"Stamp", "2026.02.30-00.00.00", nullptr},
        {"Mood", "lost", "Lost"},
        {"Mood", "5", "Busy"},
        {"Mood", "4", nullptr},
        {"Mood", "Angry", nullptr},
        {"Numbers", "[1, 2 ,3]", "[1,2,3]"},
        {"Numbers", "(4)", "[4]"},
        {"Numbers", "", "[]"},
        {"Numbers", "[1,2", nullptr},
        {"Words", "[\"a,b\", plain]", "[\"a,b\",\"plain\"]"},
        {"Scores", "{Sun:1, Moon=2}", "{\"Sun\":1,\"Moon\":2}"},
        {"Nested", "(Items=[(Count=1)],Inner=(Label=\"x\"))", "(Inner=(Count=0,Label=\"x\"),Items=[(Count=1,Label=\"\")],Offset=(X=0.0,Y=0.0,Z=0.0))"},
        {"Nested", "(Bogus=1)", nullptr},
        {"ClassRef", "/Script/Engine.UObjTestDerived", "/Script/Engine.UObjTestDerived"},
        {"ClassRef", "/Script/Engine.UObjTestOther", ""},
        {"ClassRef", "None", ""},
        {"SoftPath", " /Game/A/B.B ", "/Game/A/B.B"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::string(Case.Property) + " <- " + Case.Text);
        // Each case gets a new object, so fields its text leaves out export as defaults and not as
        // the previous case's values.
        UObjTestAllTypes* Object = NewObject<UObjTestAllTypes>(Outer);
        const FProperty* Property = AllTypes()->FindPropertyByName(FName(Case.Property));
        ASSERT_NE(Property, nullptr);
        const bool bImported = Property->ImportText(FString(Case.Text), Object);
        // For a null expectation only the return value is checked; what a failed import leaves in
        // the field is not tested.
        EXPECT_EQ(bImported, Case.ExpectedExport != nullptr);
        if (bImported && Case.ExpectedExport) EXPECT_EQ(Property->ExportText(Object).ToUtf8(), std::string(Case.ExpectedExport));
    }
}

TEST_F(FPropertyTest, ObjectReferencesTravelAsPaths)
{
    const UObjTestAllTypes* Source = MakeFilled();
    const FProperty* Ref = AllTypes()->FindPropertyByName("Ref");
    EXPECT_EQ(Ref->ExportText(Source), Source->Ref->GetPathName());

    UObjTestAllTypes* Target = NewObject<UObjTestAllTypes>(Outer);
    // The path must lead back to the very same live object, which is why the pointers are compared
    // and not the contents.
    EXPECT_TRUE(Ref->ImportText(Source->Ref->GetPathName(), Target));
    EXPECT_EQ(Target->Ref.Get(), Source->Ref.Get());
    // Runs after the reference was set, so it shows that "None" clears an existing value and still
    // counts as success.
    EXPECT_TRUE(Ref->ImportText(FString("None"), Target));
    EXPECT_EQ(Target->Ref.Get(), nullptr);
    EXPECT_TRUE(Ref->ImportText(Source->WeakRef->GetPathName(), Target)) << "a derived object fits a base reference";
    EXPECT_EQ(Target->Ref.Get(), Source->WeakRef.Get());
}

TEST_F(FPropertyTest, PropertiesAreFoundByNameInheritedOnesFirst)
{
    const UStruct* Derived = UObjTestDerived::StaticClass();
    const TArray<const FProperty*>& Properties = Derived->GetProperties();
    // One inherited property plus one of its own. The assertion stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(Properties.Num(), 2);
    EXPECT_EQ(Properties[0]->GetName(), FString("BaseValue"));
    EXPECT_EQ(Properties[1]->GetName(), FString("DerivedText"));
    // The lookup ignores case, and it returns the same property object that the list holds.
    EXPECT_EQ(Derived->FindPropertyByName("basevalue"), Properties[0]);
    EXPECT_EQ(Derived->FindPropertyByName("Missing"), nullptr);
    // Inheritance works one way: the derived struct lists the base's property, but the base does
    // not see the derived one.
    EXPECT_EQ(UObjTestBase::StaticClass()->FindPropertyByName("DerivedText"), nullptr);

    const FProperty* Scores = AllTypes()->FindPropertyByName("Scores");
    EXPECT_EQ(Scores->GetKind(), EPropertyKind::Map);
    EXPECT_EQ(Scores->GetTypeName(), FString("TMap<FName,int32>"));
    EXPECT_EQ(AllTypes()->FindPropertyByName("Ref")->GetTypeName(), FString("TObjectPtr<UObjTestBase>"));
    EXPECT_TRUE(AllTypes()->FindPropertyByName("Scratch")->HasAnyFlags(EPropertyFlags::Transient));

    // Writes through the pointer the property computes and reads the member directly, which proves
    // that the pointer refers to the field inside this object and not to a copy.
    UObjTestDerived* Object = NewObject<UObjTestDerived>(Outer);
    *Properties[0]->GetValuePtr<int32>(Object) = 41;
    EXPECT_EQ(Object->BaseValue, 41);
}

TEST_F(FPropertyTest, TaggedFormKeepsEverythingButTransientFields)
{
    const UObjTestAllTypes* Source = MakeFilled();
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    AllTypes()->WriteTagged(Writer, Source);

    UObjTestAllTypes* Loaded = NewObject<UObjTestAllTypes>(Outer);
    FBinaryReader Reader(Bytes);
    // Asserted, because after a failed read the comparisons below would only repeat the same
    // failure for many fields.
    ASSERT_TRUE(AllTypes()->ReadTagged(Reader, Loaded));
    EXPECT_TRUE(Reader.AtEnd());
    // One equality covers both directions: ordinary fields must match, and transient ones must
    // differ. Scratch is 99 in the source and must still be 0 in the loaded object.
    for (const FProperty* Property : AllTypes()->GetProperties())
        EXPECT_EQ(Property->Identical(Source, Loaded), !Property->HasAnyFlags(EPropertyFlags::Transient)) << Property->GetName().ToUtf8();
}

TEST(TaggedProperties, UnknownAndRetypedPropertiesAreSkippedAndMissingOnesKept)
{
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    // Three properties follow. Each length counts the bytes of the value alone, and a string takes
    // four bytes for its own length plus its characters: "abcd" is 4 + 4 = 8 and "hi" is 4 + 2 =
    // 6. The recorded length is what lets the reader step over a value it cannot use.
    Writer.WriteInt32(3);
    Writer.WriteString("Gone");
    Writer.WriteString("int32");
    Writer.WriteInt32(4);
    Writer.WriteInt32(5);
    Writer.WriteString("Count");
    Writer.WriteString("FString"); // Count is an int32 now
    Writer.WriteInt32(8);
    Writer.WriteString("abcd");
    Writer.WriteString("label"); // names are case-insensitive
    Writer.WriteString("FString");
    Writer.WriteInt32(6);
    Writer.WriteString("hi");

    // Both fields start with values of their own, so a skipped property shows as 17 kept and a
    // matched one as "old" replaced.
    FObjTestInner Value{17, FString("old")};
    FBinaryReader Reader(Bytes);
    EXPECT_TRUE(FObjTestInner::StaticStruct()->ReadTagged(Reader, &Value));
    EXPECT_EQ(Value, (FObjTestInner{17, FString("hi")}));
    EXPECT_TRUE(Reader.AtEnd());
}

TEST(TaggedProperties, DamagedDataFailsWithoutReadingPastTheEnd)
{
    FObjTestOuter Source;
    Source.Items = {{1, FString("one")}, {2, FString("two")}};
    TArray<uint8> Bytes;
    FBinaryWriter Writer(Bytes);
    FObjTestOuter::StaticStruct()->WriteTagged(Writer, &Source);

    // The cuts lose the last byte, the second half, and all but three bytes, which is less than
    // the four-byte property count at the start.
    for (const int32 Cut : {Bytes.Num() - 1, Bytes.Num() / 2, 3})
    {
        FObjTestOuter Loaded;
        FBinaryReader Reader(Bytes.GetData(), Cut);
        EXPECT_FALSE(FObjTestOuter::StaticStruct()->ReadTagged(Reader, &Loaded)) << "cut at " << Cut;
        // The reader must also remember the failure, so a caller that checks only its error state
        // notices the damage.
        EXPECT_TRUE(Reader.IsError());
    }

    TArray<uint8> Corrupt = Bytes;
    // The count comes first in the data, so changing its first byte announces more properties than
    // the bytes can supply.
    Corrupt[0] = 0x7F; // an absurd property count
    FObjTestOuter Loaded;
    FBinaryReader Reader(Corrupt);
    EXPECT_FALSE(FObjTestOuter::StaticStruct()->ReadTagged(Reader, &Loaded));
}
} // namespace
