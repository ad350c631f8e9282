/*
 * Reads the JSON text of a GLB in one streaming pass and keeps just the members the importer uses,
 * in flat tables. A stack of frames mirrors the open objects and arrays. In an object, key() notes
 * on the top frame where the coming value belongs; Scalar then stores it, or Open pushes a frame
 * for the container, and Close pops that frame again. In an array, each value goes through
 * AddElement instead. Primitives, numbers and child indices of all owners share one array per
 * sort, in which the owner keeps its range. The caller's document is replaced only after the whole
 * text has been read.
 */
#include "Import/CorvaneGlbDocument.h"

#include "Import/CorvaneGlbAccessor.h"
#include "Import/CorvaneGlbJson.h"

#include <string>

namespace CorvaneGlb
{
namespace
{
// What the innermost open object or array is.
enum class EFrame : uint8
{
    // A Skipped frame stores nothing, and whatever opens inside it is Skipped as well, so an
    // unknown subtree passes through without touching the tables.
    Root, Skipped, AccessorList, Accessor, ViewList, View, MeshList, Mesh, PrimitiveList, Primitive, Attributes,
    NodeList, Node, SceneList, Scene, MaterialList, NumberList, IndexList,
};

// What the last key of an object opens when its value is a container (or, for Type, names when it is a string).
enum class EOpens : uint8 { Nothing, Accessors, Views, Meshes, Nodes, Scenes, Materials, Primitives, Attributes, NumberList, IndexList, Type };

struct FFrame
{
    EFrame Kind;
    // The entry the frame fills (its index in its table), or the mesh of a primitive list.
    int32 Entry = 0;
    // For an object: where the value of its last key goes.
    FCorvaneGlbField* Field = nullptr;
    // At most one of Field and Opens is set at a time, because key() clears both before it sets
    // either.
    EOpens Opens = EOpens::Nothing;
    // For a number or index list, and for an object's key that opens one.
    FCorvaneGlbNumberList* Numbers = nullptr;
    FCorvaneGlbIndexList* Indices = nullptr;
};

// The SAX events of nlohmann's reader, turned into the document's tables. Entries are reached through their
// index because their tables grow while the text is read; a field pointer is taken only inside its own entry,
// whose table does not grow until the entry ends.
class FDocumentReader
{
public:
    using FJsonNumberInteger = FJson::number_integer_t;
    using FJsonNumberUnsigned = FJson::number_unsigned_t;
    using FJsonNumberFloat = FJson::number_float_t;

    explicit FDocumentReader(FCorvaneGlbDocument& InDocument) : Document(InDocument) {}

    // A null is recorded like a string or a container, as Other, so a number field holding null
    // does not count as a number.
    bool null() { return Scalar(FCorvaneGlbField::EKind::Other, 0.0, false); }
    bool boolean(bool bValue) { return Scalar(FCorvaneGlbField::EKind::Boolean, 0.0, bValue); }
    // Integers and floats both end up as doubles, so 3 and 3.0 read the same; integers beyond 2^53
    // may be rounded.
    bool number_integer(FJsonNumberInteger Value) { return Scalar(FCorvaneGlbField::EKind::Number, double(Value), false); }
    bool number_unsigned(FJsonNumberUnsigned Value) { return Scalar(FCorvaneGlbField::EKind::Number, double(Value), false); }
    bool number_float(FJsonNumberFloat Value, const std::string&) { return Scalar(FCorvaneGlbField::EKind::Number, Value, false); }
    bool string(std::string& Value)
    {
        // This has to run before Scalar, which clears Opens. Opens is Type only in an accessor's
        // frame, so Entry is an accessor index here. The name is turned into its component count
        // at once and the string itself is not kept.
        if (!Frames.empty() && Frames.back().Opens == EOpens::Type)
        {
            FCorvaneGlbAccessorEntry& Accessor = Document.Accessors.Entries[size_t(Frames.back().Entry)];
            Accessor.bTypeIsString = true;
            Accessor.TypeComponents = GlbComponentsOfType(Value);
        }
        return Scalar(FCorvaneGlbField::EKind::Other, 0.0, false);
    }
    bool binary(FJson::binary_t&) { return Scalar(FCorvaneGlbField::EKind::Other, 0.0, false); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& Name);
    // Returning false ends the parse, and ReadGlbDocument then reports failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool Scalar(FCorvaneGlbField::EKind Kind, double Number, bool bBoolean);
    bool Open(bool bObject);
    bool Close()
    {
        // Every successful Open pushed exactly one frame, also for skipped containers, so each end
        // event has its own frame to pop. Closing the root leaves the stack empty.
        Frames.pop_back();
        if (!Frames.empty()) EndValue(Frames.back());
        return true;
    }
    static void EndValue(FFrame& Frame)
    {
        Frame.Field = nullptr;
        Frame.Opens = EOpens::Nothing;
    }
    // Adds an element of a list: a fresh entry of the table the list fills, or what the list counts.
    void AddElement(FFrame& List, bool bObject, FCorvaneGlbField::EKind Kind, double Number, FFrame* OutChild);
    FFrame OpenFromKey(FFrame& Object, bool bObject);

    FCorvaneGlbDocument& Document;
    std::vector<FFrame> Frames;
};

template <typename TEntry> void ResetTable(TCorvaneGlbTable<TEntry>& Table)
{
    // The flag stays false unless an array follows, so "accessors": 5 leaves an empty table that
    // ResolveGlbAccessor reports as missing.
    Table.bIsArray = false;
    Table.Entries.clear();
}

bool FDocumentReader::key(std::string& Name)
{
    FFrame& Frame = Frames.back();
    EndValue(Frame);
    // Each of these helpers empties its target before the value arrives. When a key is repeated in
    // one object the last value therefore wins, and nothing of the earlier one is mixed into it.
    const auto Field = [&](FCorvaneGlbField& Target) { Target = {}; Frame.Field = &Target; };
    const auto NumberList = [&](FCorvaneGlbNumberList& Target) { Target = {}; Frame.Opens = EOpens::NumberList; Frame.Numbers = &Target; };
    const auto IndexList = [&](FCorvaneGlbIndexList& Target) { Target = {}; Frame.Opens = EOpens::IndexList; Frame.Indices = &Target; };
    switch (Frame.Kind)
    {
    case EFrame::Root:
        if (Name == "accessors") { ResetTable(Document.Accessors); Frame.Opens = EOpens::Accessors; }
        else if (Name == "bufferViews") { ResetTable(Document.Views); Frame.Opens = EOpens::Views; }
        else if (Name == "meshes") { ResetTable(Document.Meshes); Frame.Opens = EOpens::Meshes; }
        else if (Name == "nodes") { ResetTable(Document.Nodes); Frame.Opens = EOpens::Nodes; }
        else if (Name == "scenes") { ResetTable(Document.Scenes); Frame.Opens = EOpens::Scenes; }
        else if (Name == "materials") { Document.bMaterialsIsArray = false; Document.MaterialCount = 0; Frame.Opens = EOpens::Materials; }
        else if (Name == "scene") Field(Document.Scene);
        break;
    case EFrame::Accessor:
    {
        // The mere presence of "sparse" is noted, whatever its value is. For "type" the flag is
        // lowered here and raised again only by string(), so a number or null there leaves the
        // accessor without a type.
        FCorvaneGlbAccessorEntry& Accessor = Document.Accessors.Entries[size_t(Frame.Entry)];
        if (Name == "bufferView") Field(Accessor.BufferView);
        else if (Name == "byteOffset") Field(Accessor.ByteOffset);
        else if (Name == "componentType") Field(Accessor.ComponentType);
        else if (Name == "count") Field(Accessor.Count);
        else if (Name == "normalized") Field(Accessor.Normalized);
        else if (Name == "sparse") Accessor.bHasSparse = true;
        else if (Name == "type") { Accessor.bTypeIsString = false; Accessor.TypeComponents = 0; Frame.Opens = EOpens::Type; }
        break;
    }
    case EFrame::View:
    {
        FCorvaneGlbViewEntry& View = Document.Views.Entries[size_t(Frame.Entry)];
        if (Name == "buffer") Field(View.Buffer);
        else if (Name == "byteLength") Field(View.ByteLength);
        else if (Name == "byteOffset") Field(View.ByteOffset);
        else if (Name == "byteStride") Field(View.ByteStride);
        break;
    }
    case EFrame::Mesh:
        if (Name == "primitives")
        {
            FCorvaneGlbMeshEntry& Mesh = Document.Meshes.Entries[size_t(Frame.Entry)];
            // Primitives read for an earlier "primitives" key of this mesh stay in the shared
            // table, but the mesh no longer refers to them: its count restarts here and
            // OpenFromKey sets a new first index.
            Mesh.bPrimitivesIsArray = false;
            Mesh.PrimitiveCount = 0;
            Frame.Opens = EOpens::Primitives;
        }
        break;
    case EFrame::Primitive:
    {
        FCorvaneGlbPrimitiveEntry& Primitive = Document.Primitives[size_t(Frame.Entry)];
        if (Name == "attributes")
        {
            Primitive.bAttributesIsObject = false;
            // The four attribute fields are emptied together, so a repeated "attributes" object
            // cannot leave, say, the normals of the first one beside the positions of the second.
            Primitive.Position = Primitive.Normal = Primitive.TexCoord = Primitive.Tangent = {};
            Frame.Opens = EOpens::Attributes;
        }
        else if (Name == "indices") Field(Primitive.Indices);
        else if (Name == "material") Field(Primitive.Material);
        else if (Name == "mode") Field(Primitive.Mode);
        break;
    }
    case EFrame::Attributes:
    {
        FCorvaneGlbPrimitiveEntry& Primitive = Document.Primitives[size_t(Frame.Entry)];
        if (Name == "POSITION") Field(Primitive.Position);
        else if (Name == "NORMAL") Field(Primitive.Normal);
        else if (Name == "TEXCOORD_0") Field(Primitive.TexCoord);
        else if (Name == "TANGENT") Field(Primitive.Tangent);
        break;
    }
    case EFrame::Node:
    {
        FCorvaneGlbNodeEntry& Node = Document.Nodes.Entries[size_t(Frame.Entry)];
        if (Name == "mesh") Field(Node.Mesh);
        else if (Name == "matrix") NumberList(Node.Matrix);
        else if (Name == "translation") NumberList(Node.Translation);
        else if (Name == "rotation") NumberList(Node.Rotation);
        else if (Name == "scale") NumberList(Node.Scale);
        else if (Name == "children") IndexList(Node.Children);
        break;
    }
    case EFrame::Scene:
        if (Name == "nodes") IndexList(Document.Scenes.Entries[size_t(Frame.Entry)].Nodes);
        break;
    // Of the frames that receive keys only Skipped ones get here; Field and Opens stay cleared, so
    // the value that follows is dropped.
    default:
        break;
    }
    return true;
}

bool FDocumentReader::Scalar(FCorvaneGlbField::EKind Kind, double Number, bool bBoolean)
{
    // A scalar at the top is not an object.
    if (Frames.empty()) return false;
    FFrame& Frame = Frames.back();
    if (Frame.Field)
    {
        Frame.Field->Kind = Kind;
        Frame.Field->Number = Number;
        Frame.Field->bBoolean = bBoolean;
    }
    // This does nothing in an object's frame; it matters when the scalar is an element of a list.
    AddElement(Frame, false, Kind, Number, nullptr);
    // Frames of number and index lists are created without a field or Opens, so they have nothing
    // to clear.
    if (Frame.Kind != EFrame::NumberList && Frame.Kind != EFrame::IndexList) EndValue(Frame);
    return true;
}

void FDocumentReader::AddElement(FFrame& List, bool bObject, FCorvaneGlbField::EKind Kind, double Number, FFrame* OutChild)
{
    const auto Add = [&](auto& Table, EFrame ChildKind) {
        // An element that is not an object still gets an entry, because the file refers to
        // elements by position: in [null, {...}] the object must become entry 1.
        Table.Entries.emplace_back().bIsObject = bObject;
        // Only an object becomes a frame that fills the entry. For a nested array OutChild keeps
        // the Skipped frame that Open prepared.
        if (OutChild && bObject) *OutChild = {ChildKind, int32(Table.Entries.size() - 1)};
    };
    switch (List.Kind)
    {
    case EFrame::AccessorList: Add(Document.Accessors, EFrame::Accessor); break;
    case EFrame::ViewList: Add(Document.Views, EFrame::View); break;
    case EFrame::MeshList: Add(Document.Meshes, EFrame::Mesh); break;
    case EFrame::NodeList: Add(Document.Nodes, EFrame::Node); break;
    case EFrame::SceneList: Add(Document.Scenes, EFrame::Scene); break;
    // Materials are only counted, whatever their kind; their contents are skipped.
    case EFrame::MaterialList: ++Document.MaterialCount; break;
    case EFrame::PrimitiveList:
        Document.Primitives.emplace_back().bIsObject = bObject;
        ++Document.Meshes.Entries[size_t(List.Entry)].PrimitiveCount;
        if (OutChild && bObject) *OutChild = {EFrame::Primitive, int32(Document.Primitives.size() - 1)};
        break;
    case EFrame::NumberList:
    {
        const bool bNumber = Kind == FCorvaneGlbField::EKind::Number;
        List.Numbers->bAllNumbers &= bNumber;
        // Size counts every element, but no more than MaxNumbers are stored, so a reader must not
        // take Size as the stored count. An element that is no number holds its place as 0: [1,
        // "a", 3] stores 1, 0, 3 with Size 3 and bAllNumbers false.
        if (List.Numbers->Size++ < FCorvaneGlbNumberList::MaxNumbers) Document.Numbers.push_back(bNumber ? Number : 0.0);
        break;
    }
    case EFrame::IndexList:
        // Unlike in a number list, other kinds are dropped without a placeholder: [2, "a", 5]
        // stores two indices and Count is 2.
        if (Kind != FCorvaneGlbField::EKind::Number) break;
        Document.Indices.push_back(ToIndex(Number));
        ++List.Indices->Count;
        break;
    default:
        break;
    }
}

FFrame FDocumentReader::OpenFromKey(FFrame& Object, bool bObject)
{
    // A container where a single value belongs, such as "count": [3], marks the field as Other;
    // the container itself is then skipped.
    if (Object.Field) Object.Field->Kind = FCorvaneGlbField::EKind::Other;
    const auto Table = [](auto& Target, EFrame ListKind) {
        Target.bIsArray = true;
        return FFrame{ListKind};
    };
    // Every key opens an array, except "attributes", which opens an object; a container of the other kind is skipped.
    switch (bObject == (Object.Opens == EOpens::Attributes) ? Object.Opens : EOpens::Nothing)
    {
    case EOpens::Accessors: return Table(Document.Accessors, EFrame::AccessorList);
    case EOpens::Views: return Table(Document.Views, EFrame::ViewList);
    case EOpens::Meshes: return Table(Document.Meshes, EFrame::MeshList);
    case EOpens::Nodes: return Table(Document.Nodes, EFrame::NodeList);
    case EOpens::Scenes: return Table(Document.Scenes, EFrame::SceneList);
    case EOpens::Materials: Document.bMaterialsIsArray = true; return {EFrame::MaterialList};
    case EOpens::Primitives:
    {
        FCorvaneGlbMeshEntry& Mesh = Document.Meshes.Entries[size_t(Object.Entry)];
        Mesh.bPrimitivesIsArray = true;
        // The mesh's primitives follow one another from this index, since no other mesh can open
        // before this one closes. If the table already holds 5 and this mesh has 2, it owns 5 and
        // 6.
        Mesh.FirstPrimitive = int32(Document.Primitives.size());
        return {EFrame::PrimitiveList, Object.Entry};
    }
    case EOpens::Attributes:
        Document.Primitives[size_t(Object.Entry)].bAttributesIsObject = true;
        return {EFrame::Attributes, Object.Entry};
    // The list starts at the current end of the shared numbers. Its elements stay together because
    // a container nested in it is Skipped and adds no numbers of its own.
    case EOpens::NumberList:
        *Object.Numbers = {true, 0, true, int32(Document.Numbers.size())};
        return {EFrame::NumberList, 0, nullptr, EOpens::Nothing, Object.Numbers};
    case EOpens::IndexList:
        *Object.Indices = {true, int32(Document.Indices.size()), 0};
        return {EFrame::IndexList, 0, nullptr, EOpens::Nothing, nullptr, Object.Indices};
    // Unknown keys, single-value fields, a "type" that is no string and containers of the wrong
    // kind all end here.
    default:
        return {EFrame::Skipped};
    }
}

// Skipped containers count towards the depth limit too, as they have frames of their own. A false
// result stops the parser.
bool FDocumentReader::Open(bool bObject)
{
    // Hostile files nest thousands deep; the limit is the one of every JSON read of the import.
    if (int32(Frames.size()) >= MaxJsonDepth) return false;
    if (Frames.empty())
    {
        if (!bObject) return false;
        Frames.push_back({EFrame::Root});
        return true;
    }
    FFrame& Parent = Frames.back();
    // In these frames the last key decides what the container is; in the others, lists and skipped
    // ones, it is the next element.
    const bool bIsObjectFrame = Parent.Kind == EFrame::Root || Parent.Kind == EFrame::Accessor || Parent.Kind == EFrame::View || Parent.Kind == EFrame::Mesh
        || Parent.Kind == EFrame::Primitive || Parent.Kind == EFrame::Attributes || Parent.Kind == EFrame::Node || Parent.Kind == EFrame::Scene;
    FFrame Child{EFrame::Skipped};
    if (bIsObjectFrame) Child = OpenFromKey(Parent, bObject);
    else AddElement(Parent, bObject, FCorvaneGlbField::EKind::Other, 0.0, &Child);
    // Parent refers into Frames, and this push may move the frames, so Parent must not be used
    // after it. The child is built completely beforehand for the same reason.
    Frames.push_back(Child);
    return true;
}
} // namespace

// True says only that the text is one well-formed JSON object within the depth limit. Members that
// are absent or of the wrong kind do not fail the read; they stay visible in the flags and field
// kinds, which users such as ResolveGlbAccessor have to check.
bool ReadGlbDocument(std::string_view Text, FCorvaneGlbDocument& OutDocument)
{
    FCorvaneGlbDocument Document;
    FDocumentReader Reader(Document);
    // The parser works in its strict mode by default, so anything but white space after the
    // closing brace is an error, as is an empty text.
    if (!FJson::sax_parse(Text.begin(), Text.end(), &Reader)) return false;
    OutDocument = std::move(Document);
    return true;
}
} // namespace CorvaneGlb
