// The parser's one-pass reading of a GLB's JSON into tables: each field must read as a JSON document would give
// it (the last of a repeated key, nothing from inside skipped values, entries that are not objects kept in
// place), and text a JSON document refuses must be refused.
#include "Import/CorvaneGlbDocument.h"
#include "Import/CorvaneGlbJson.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace CorvaneGlb;

// Uses EXPECT because ASSERT cannot return from a function that has a result: a refused text is
// printed and the test goes on with whatever the document then holds.
FCorvaneGlbDocument Read(const std::string& Text)
{
    FCorvaneGlbDocument Document;
    EXPECT_TRUE(ReadGlbDocument(Text, Document)) << Text;
    return Document;
}

TEST(GlbDocument, AccessorFieldsReadAsTheDocumentGivesThem)
{
    const FCorvaneGlbDocument Document = Read(R"({"accessors": [
        7,
        {"count": "3", "count": 12, "type": "vec3", "componentType": 5126, "bufferView": 1.9, "normalized": true,
         "extras": {"count": 99, "sparse": {}}, "min": [0, 0, 0]},
        {"count": 4, "count": "4", "type": ["SCALAR"], "sparse": null, "normalized": 1},
        [1, 2]
    ], "accessors_note": {"accessors": []}})");
    ASSERT_TRUE(Document.Accessors.bIsArray);
    ASSERT_EQ(Document.Accessors.Entries.size(), 4u);
    EXPECT_FALSE(Document.Accessors.Entries[0].bIsObject);
    EXPECT_FALSE(Document.Accessors.Entries[3].bIsObject);

    const FCorvaneGlbAccessorEntry& First = Document.Accessors.Entries[1];
    EXPECT_TRUE(First.bIsObject);
    EXPECT_TRUE(First.Count.IsNumber());
    // "count" is given first as a string and then as 12, and the later one wins. The next entry
    // has the order reversed, so its count is present but not a number.
    EXPECT_EQ(First.Count.Number, 12.0);
    EXPECT_TRUE(First.bTypeIsString);
    // The type was written "vec3", so its name must be recognised in lower case too.
    EXPECT_EQ(First.TypeComponents, 3);
    // The fraction is kept as written: the table holds the JSON number, not an index made from it.
    EXPECT_EQ(First.BufferView.Number, 1.9);
    EXPECT_TRUE(First.Normalized.BooleanOr(false));
    // "extras" is skipped whole: its count and sparse are not the accessor's.
    EXPECT_FALSE(First.bHasSparse);
    EXPECT_FALSE(First.ByteOffset.IsPresent());

    const FCorvaneGlbAccessorEntry& Second = Document.Accessors.Entries[2];
    EXPECT_TRUE(Second.Count.IsPresent());
    EXPECT_FALSE(Second.Count.IsNumber());
    EXPECT_FALSE(Second.bTypeIsString);
    // "sparse" counts by its key alone, so even null sets the flag.
    EXPECT_TRUE(Second.bHasSparse);
    // The number 1 is not a JSON boolean, so BooleanOr falls back to the value passed in.
    EXPECT_FALSE(Second.Normalized.BooleanOr(false));
}

TEST(GlbDocument, MeshesNodesAndScenesKeepTheirLists)
{
    const FCorvaneGlbDocument Document = Read(R"({
        "meshes": [
            {"primitives": [{"attributes": {"POSITION": 0}}]},
            {"primitives": [5], "primitives": [{"attributes": {"POSITION": 1, "NORMAL": "x"}, "indices": null, "mode": 0}, "p"]},
            {"primitives": {}}
        ],
        "nodes": [
            {"matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], "children": [1, "2", 2.7, -1, [3]]},
            {"matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, "1"], "translation": [1, {}, 3, 4], "mesh": 1},
            "not a node"
        ],
        "scenes": [{"nodes": [0]}], "scene": 0,
        "materials": [{}, 1, null]
    })");
    ASSERT_EQ(Document.Meshes.Entries.size(), 3u);
    const FCorvaneGlbMeshEntry& Second = Document.Meshes.Entries[1];
    ASSERT_TRUE(Second.bPrimitivesIsArray);
    ASSERT_EQ(Second.PrimitiveCount, 2);
    // Primitives of all meshes share one table, and a mesh owns the run of PrimitiveCount entries
    // from FirstPrimitive. Going through FirstPrimitive keeps the check independent of what
    // earlier meshes, or the overridden "primitives" key, put into the table.
    const FCorvaneGlbPrimitiveEntry& Primitive = Document.Primitives[size_t(Second.FirstPrimitive)];
    EXPECT_TRUE(Primitive.bAttributesIsObject);
    EXPECT_EQ(Primitive.Position.Number, 1.0);
    EXPECT_TRUE(Primitive.Normal.IsPresent() && !Primitive.Normal.IsNumber());
    // An explicit null is present without being a number, which keeps it apart from a key that was
    // left out.
    EXPECT_TRUE(Primitive.Indices.IsPresent() && !Primitive.Indices.IsNumber());
    EXPECT_EQ(Primitive.Mode.NumberOr(4.0), 0.0);
    EXPECT_FALSE(Document.Primitives[size_t(Second.FirstPrimitive + 1)].bIsObject);
    EXPECT_FALSE(Document.Meshes.Entries[2].bPrimitivesIsArray);

    ASSERT_EQ(Document.Nodes.Entries.size(), 3u);
    const FCorvaneGlbNodeEntry& Root = Document.Nodes.Entries[0];
    EXPECT_TRUE(Root.Matrix.bIsArray && Root.Matrix.Size == 16 && Root.Matrix.bAllNumbers);
    ASSERT_EQ(Root.Children.Count, 3);
    // Numbers only, each through ToIndex.
    EXPECT_EQ(Document.Indices[size_t(Root.Children.First)], 1);
    // 2.7 is cut to 2, while -1 below is kept as it is, so the list can hold indices that point at
    // no node. The string and the nested array add no entry: five children give three indices.
    EXPECT_EQ(Document.Indices[size_t(Root.Children.First + 1)], 2);
    EXPECT_EQ(Document.Indices[size_t(Root.Children.First + 2)], -1);
    const FCorvaneGlbNodeEntry& Child = Document.Nodes.Entries[1];
    EXPECT_FALSE(Child.Matrix.bAllNumbers);
    EXPECT_EQ(Child.Translation.Size, 4);
    EXPECT_EQ(Document.NumberAt(Child.Translation, 0), 1.0);
    // The object in second place reads as 0 but keeps its place, so 3 is still found at position 2
    // and Size still counts four elements.
    EXPECT_EQ(Document.NumberAt(Child.Translation, 1), 0.0);
    EXPECT_EQ(Document.NumberAt(Child.Translation, 2), 3.0);
    EXPECT_EQ(Child.Mesh.Number, 1.0);
    EXPECT_FALSE(Document.Nodes.Entries[2].bIsObject);

    ASSERT_EQ(Document.Scenes.Entries.size(), 1u);
    EXPECT_EQ(Document.Scenes.Entries[0].Nodes.Count, 1);
    EXPECT_EQ(Document.Scene.Number, 0.0);
    EXPECT_TRUE(Document.bMaterialsIsArray);
    // Counts every element of the array, also the 1 and the null, so that a material index keeps
    // its meaning.
    EXPECT_EQ(Document.MaterialCount, 3);
}

TEST(GlbDocument, RefusesWhatIsNotANestedEnoughObject)
{
    // The outer object is one level and the arrays are the other Depth - 1: Nested(3) is
    // {"a":[[]]}. MaxJsonDepth itself must therefore still be accepted and one more refused.
    const auto Nested = [](int Depth) { return "{\"a\":" + std::string(size_t(Depth - 1), '[') + std::string(size_t(Depth - 1), ']') + "}"; };
    FCorvaneGlbDocument Document;
    EXPECT_TRUE(ReadGlbDocument(Nested(MaxJsonDepth), Document));
    // In order: one level too deep, two roots that are not objects, text after the root, a byte
    // that is not UTF-8, a number too large for a double, a trailing comma and empty text. All
    // reuse one Document, so a refusal must not depend on it being fresh.
    for (const std::string& Text : {Nested(MaxJsonDepth + 1), std::string("[]"), std::string("5"), std::string("{\"a\": 1} x"), std::string("{\"a\": \"\xff\"}"),
                                    std::string("{\"a\": 1e999}"), std::string("{\"a\": 1,}"), std::string("")})
        EXPECT_FALSE(ReadGlbDocument(Text, Document)) << Text;
}
} // namespace
