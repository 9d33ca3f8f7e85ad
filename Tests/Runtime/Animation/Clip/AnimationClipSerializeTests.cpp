/*
 * Checks what a clip writes and reads back: its stored bytes, its runtime clip, its compressed
 * rotation curves, its statistics and the type tree that describes the layout. BuildClipBytes lays
 * out a stream by hand from a ClipFixture, and tests compare Write against it or pass it to Read,
 * so both directions are held to one format. The type tree tests turn nodes into indented text and
 * compare whole subtrees, where a changed name, type, order, version or unmasked flag shows up as
 * a text difference.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"
#include "Tests/Runtime/Animation/Clip/ClipBytes.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Makes two keys one second apart, from no rotation to a quarter turn about y (0.7071 is the sine
// and cosine of half of 90 degrees). The second value is not exactly representable in few bits,
// which lets the tests tell compressed from exact storage.
QuaternionCurve RotationCurve(const std::string& path, float firstTime)
{
    QuaternionCurve rotation;
    rotation.path = path;
    rotation.curve.AddKey(KeyframeTpl<Quaternionf>(firstTime, Quaternionf(0, 0, 0, 1)));
    rotation.curve.AddKey(KeyframeTpl<Quaternionf>(firstTime + 1.0f, Quaternionf(0, 0.70710677f, 0, 0.70710677f)));
    return rotation;
}

// The bytes are copied because an offset into the stream need not suit an int pointer. The caller
// must make sure that four bytes lie there.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// "name type" per node, children indented; version and meta flags when not 1 and 0 (children inherit
// their parent's flags; alignment and layout-style bits left out).
void Dump(const TypeTree& node, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node.m_Name << ' ' << node.m_Type;
    if (node.m_Version != 1)
        out << " v" << node.m_Version;
    // Whatever bits remain are printed as one decimal number, so "f1" and "f16" in the expected
    // texts are raw flag values. A node whose flags are all masked out prints none.
    uint32_t flags =
        node.m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag | kTransferUsingFlowMappingStyle);
    if (flags)
        out << " f" << flags;
    out << '\n';
    // Children follow their parent in stored order, one level deeper, so swapping two fields
    // changes the text.
    for (const TypeTree& child : node.m_Children)
        Dump(child, depth + 1, out);
}

// The path is dotted, and an array's element is reached through "Array.data". The node found is
// printed at depth 0 wherever it sits in the tree. A wrong path gives a "missing" text, so the
// comparison fails with the path in its message instead of following a null pointer.
std::string DumpChild(const TypeTree& root, const char* path)
{
    const TypeTree* node = FindTypeTreeChild(root, path);
    if (!node)
        return std::string("missing ") + path;
    std::ostringstream out;
    Dump(*node, 0, out);
    return out.str();
}
} // namespace

TEST_F(AnimationClipTest, NewClipHasItsDefaults)
{
    AnimationClip& clip = NewClip();
    EXPECT_EQ(60.0f, clip.GetSampleRate());
    EXPECT_EQ(0, clip.GetWrapMode());
    EXPECT_EQ(kLegacyClip, clip.GetAnimationType());
    EXPECT_FALSE(clip.IsAnimatorMotion());
    EXPECT_FALSE(clip.GetCompressed());
    EXPECT_TRUE(clip.GetUseHighQualityCurve());
    EXPECT_EQ(Vector3f(0, 0, 0), clip.GetBounds().m_Center);
    EXPECT_EQ(Vector3f(0, 0, 0), clip.GetBounds().m_Extent);
    EXPECT_TRUE(clip.GetRotationCurves().empty() && clip.GetPositionCurves().empty() && clip.GetScaleCurves().empty() &&
                clip.GetFloatCurves().empty() && clip.GetPPtrCurves().empty());
    EXPECT_FALSE(clip.HasEvents());
    EXPECT_EQ(nullptr, clip.GetRuntimeMuscleClip());
    // The allocator knows its block size from the start but takes no block until a runtime clip is
    // placed.
    EXPECT_EQ(0u, clip.GetMuscleClipAllocator().GetBlockCount());
    EXPECT_EQ(4096u, clip.GetMuscleClipAllocator().GetBlockSize());
}

TEST_F(AnimationClipTest, NewClipWritesTheHandMadeBytes)
{
    // Ties the builder to the writer: a default fixture and an untouched clip must agree byte for
    // byte. The other tests rely on this when they use the builder as their reference, so a layout
    // change has to be made in both.
    EXPECT_EQ(BuildClipBytes(ClipFixture()), Write(NewClip()));
}

TEST_F(AnimationClipTest, DefaultRuntimeClipReadsBackWithItsDefaults)
{
    ClipFixture fixture;
    // A stored size other than zero is what makes GetRuntimeMuscleClip hand out the runtime clip
    // after reading.
    fixture.muscleClipSize = 3000;
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    const ClipMuscleConstant* muscle = clip.GetRuntimeMuscleClip();
    ASSERT_NE(nullptr, muscle);
    EXPECT_EQ(0.0f, muscle->m_StartTime);
    EXPECT_EQ(1.0f, muscle->m_StopTime);
    EXPECT_EQ(kClipIndexArrayCount, muscle->m_IndexArray.size);
    // The entries default to -1, not 0. The assertion stops at the first wrong one instead of
    // reporting the whole array.
    for (uint32_t i = 0; i < kClipIndexArrayCount; ++i)
        ASSERT_EQ(-1, muscle->m_IndexArray[i]) << i;
    // This is the one flag that starts out true; the rest are checked together below.
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    EXPECT_FALSE(muscle->m_Mirror || muscle->m_LoopTime || muscle->m_LoopBlend || muscle->m_LoopBlendOrientation ||
                 muscle->m_LoopBlendPositionY || muscle->m_LoopBlendPositionXZ || muscle->m_KeepOriginalOrientation ||
                 muscle->m_KeepOriginalPositionXZ || muscle->m_HeightFromFeet);
    const ClipData* data = muscle->m_Clip.Get();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(0u, data->m_StreamedClip.curveCount);
    EXPECT_EQ(0u, data->m_DenseClip.m_CurveCount);
    EXPECT_EQ(0u, data->m_ConstantClip.dataSize);
    // The binding is present even though it describes no values, so code may follow the pointer
    // and find a count of 0.
    ASSERT_NE(nullptr, data->m_Binding.Get());
    EXPECT_EQ(0u, data->m_Binding->m_Count);
    // The stored size was reserved before reading: the whole runtime clip sits in one block of that size.
    EXPECT_EQ(1u, clip.GetMuscleClipAllocator().GetBlockCount());
    // The size lies below the usual block size of 4096, so a capacity of 3000 can come only from
    // the reservation.
    EXPECT_EQ(3000u, clip.GetMuscleClipAllocator().GetLastBlockCapacity());
    // Written again, it gives the same bytes.
    EXPECT_EQ(BuildClipBytes(fixture), Write(clip));
}

TEST_F(AnimationClipTest, RuntimeClipOfStoredSizeZeroStillReadsButIsNotOffered)
{
    ClipFixture fixture;
    // The fixture's size stays 0 while the runtime clip has contents, so the two disagree on
    // purpose.
    fixture.constantValues = {0.5f, 2.0f};
    fixture.valueDeltaPairs = {1, 2, 3, 4};
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    EXPECT_EQ(nullptr, clip.GetRuntimeMuscleClip());
    EXPECT_EQ(1u, clip.GetMuscleClipAllocator().GetBlockCount());
    // With no size to reserve, the allocator falls back to a block of its standard 4096 bytes.
    EXPECT_EQ(4096u, clip.GetMuscleClipAllocator().GetLastBlockCapacity());
    // The getter returns null, yet the contents are kept and written again, so loading and saving
    // such a clip loses nothing.
    EXPECT_EQ(BuildClipBytes(fixture), Write(clip));
}

TEST_F(AnimationClipTest, RuntimeClipContentsRoundTrip)
{
    ClipFixture fixture;
    fixture.muscleClipSize = 4000;
    fixture.constantValues = {0.5f, 2.0f, -1.0f};
    // The values are taken in pairs of start and stop, so two numbers make one delta, with 2 as
    // its stop.
    fixture.valueDeltaPairs = {1, 2};
    fixture.eventTimes = {0.25f};
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    const ClipMuscleConstant* muscle = clip.GetRuntimeMuscleClip();
    ASSERT_NE(nullptr, muscle);
    ASSERT_EQ(3u, muscle->m_Clip->m_ConstantClip.dataSize);
    EXPECT_EQ(-1.0f, muscle->m_Clip->m_ConstantClip.data[2]);
    ASSERT_EQ(1u, muscle->m_ValueArrayDeltaCount);
    EXPECT_EQ(2.0f, muscle->m_ValueArrayDelta[0].m_Stop);
    ASSERT_EQ(1u, clip.GetEvents().size());
    // The events come after the runtime clip in the stream. Reading the name correctly shows that
    // the variable-length arrays before it were consumed to the byte.
    EXPECT_EQ("E", clip.GetEvents()[0].functionName);

    AnimationClipStats stats;
    clip.GetStatistics(stats);
    // The size reported is the stored 4000, not a measure of the contents; the constant curves are
    // counted from the three values.
    EXPECT_EQ(4000u, stats.size);
    EXPECT_EQ(3u, stats.constantCurves);
    EXPECT_EQ(BuildClipBytes(fixture), Write(clip));
}

TEST_F(AnimationClipTest, StatisticsCountEachBindingOnceByKind)
{
    ClipFixture fixture;
    // Without a runtime clip the statistics stop at the size, so one is needed for the bindings to
    // be counted at all.
    fixture.muscleClipSize = 3000;
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    auto binding = [](uint16_t classID, uint32_t attribute, uint8_t customType, uint8_t isPPtr)
    {
        GenericBinding b;
        b.classID = classID;
        b.attribute = attribute;
        b.customType = customType;
        b.isPPtrCurve = isPPtr;
        return b;
    };
    // For class 4 the attribute decides: 1 is position, 2 rotation, 3 scale, and 9 none of them.
    // The repeated rotation binding counts twice. The two class 95 bindings differ only in custom
    // type, and one counts as muscle, the other as generic. Attribute 3 on class 114 is generic
    // too, as attributes select a transform kind for class 4 only.
    clip.GetBindingConstant().genericBindings = {binding(4, 1, 0, 0),  binding(4, 2, 0, 0),  binding(4, 2, 0, 0),
                                                 binding(4, 3, 0, 0),  binding(4, 9, 0, 0),  binding(212, 7, 23, 1),
                                                 binding(95, 5, 8, 0), binding(95, 5, 7, 0), binding(114, 3, 0, 0)};
    AnimationClipStats stats;
    clip.GetStatistics(stats);
    EXPECT_EQ(1u, stats.positionCurves);
    EXPECT_EQ(2u, stats.rotationCurves);
    EXPECT_EQ(1u, stats.scaleCurves);
    EXPECT_EQ(1u, stats.pptrCurves);
    EXPECT_EQ(1u, stats.muscleCurves);
    EXPECT_EQ(2u, stats.genericCurves);
    // The kinds add up to 1 + 2 + 1 + 1 + 1 + 2 = 8, and the binding with attribute 9 makes nine.
    EXPECT_EQ(9u, stats.totalCurves) << "a transform binding of another attribute counts only in the total";
}

TEST_F(AnimationClipTest, StatisticsWithoutRuntimeClipHoldOnlyTheSize)
{
    AnimationClip& clip = NewClip();
    // Sets a size without placing a runtime clip. The number must be passed on as it stands, while
    // the counters keep their zeros.
    clip.SetMuscleClipSize(77);
    AnimationClipStats stats;
    clip.GetStatistics(stats);
    EXPECT_EQ(77u, stats.size);
    EXPECT_EQ(0u, stats.totalCurves + stats.constantCurves + stats.denseCurves + stats.streamedCurves);
}

TEST_F(AnimationClipTest, CompressedRotationCurvesComeBackInOrderWithTheirPaths)
{
    AnimationClip& clip = NewClip();
    clip.SetCompressed(true);
    // A nested path and a curve that starts at 0.5 make it visible if paths or times were attached
    // to the wrong curve.
    clip.GetRotationCurves() = {RotationCurve("Hips", 0), RotationCurve("Hips/Spine", 0), RotationCurve("Arm", 0.5f)};
    std::vector<uint8_t> bytes = Write(clip);
    // The unnamed clip puts 4 bytes each of name length, type and padded flags before this count.
    // An empty vector is just its count, so the compressed curves begin at 16. A longer name would
    // move both offsets.
    EXPECT_EQ(0, IntAt(bytes, 12)) << "m_RotationCurves is written empty";
    EXPECT_EQ(3, IntAt(bytes, 16)) << "m_CompressedRotationCurves";

    AnimationClip& read = Read(bytes);
    ASSERT_EQ(3u, read.GetRotationCurves().size());
    EXPECT_EQ("Hips", read.GetRotationCurves()[0].path);
    EXPECT_EQ("Hips/Spine", read.GetRotationCurves()[1].path);
    EXPECT_EQ("Arm", read.GetRotationCurves()[2].path);
    EXPECT_EQ(2, read.GetRotationCurves()[2].curve.GetKeyCount());
    // Compression packs the rotation into fewer bits, so the value comes back close but not equal.
    EXPECT_NEAR(0.70710677f, read.GetRotationCurves()[2].curve.GetKey(1).value.y, 0.002f);
}

TEST_F(AnimationClipTest, UncompressedClipKeepsItsRotationCurvesExactly)
{
    AnimationClip& clip = NewClip();
    clip.GetRotationCurves() = {RotationCurve("Hips", 0.125f)};
    AnimationClip& read = Read(Write(clip));
    ASSERT_EQ(1u, read.GetRotationCurves().size());
    // Without compression the floats pass through unchanged, so times and values are compared
    // exactly, with no tolerance as in the compressed case.
    EXPECT_EQ(0.125f, read.GetRotationCurves()[0].curve.GetKey(0).time);
    EXPECT_EQ(0.70710677f, read.GetRotationCurves()[0].curve.GetKey(1).value.y);
}

TEST_F(AnimationClipTest, NegativeKeyTimesOfACompressedClipAreReportedOnce)
{
    AnimationClip& clip = NewClip();
    clip.SetName("Walk");
    clip.SetCompressed(true);
    // Two of the three curves, B and C, begin before zero, so a report per curve would show up as
    // a count of 2.
    clip.GetRotationCurves() = {RotationCurve("A", 0.0f), RotationCurve("B", -0.5f), RotationCurve("C", -1.0f)};
    LogCapture log;
    // Compression takes place while writing, so the log capture has to be in place before this
    // call; the bytes themselves are not needed.
    Write(clip);
    EXPECT_EQ(1u, log.CountContaining("Animation Clip Walk contains negative time keys. This may cause your animation "
                                      "to look wrong, as negative time keys are not supported in compressed animation "
                                      "clips!"));
}

TEST_F(AnimationClipTest, BadAnimationTypeBecomesLegacyWithoutRuntimeData)
{
    ClipFixture fixture;
    // No animation type has the value 7. The clip falls back to legacy, and the nonzero size below
    // ensures that a missing runtime clip is due to the type and not to a size of 0.
    fixture.animationType = 7;
    fixture.muscleClipSize = 3000;
    LogCapture log;
    AnimationClip& clip = Read(BuildClipBytes(fixture));
    EXPECT_EQ(kLegacyClip, clip.GetAnimationType());
    EXPECT_EQ(nullptr, clip.GetRuntimeMuscleClip());
    EXPECT_EQ(0u, clip.GetMuscleClipSize());
    // The runtime clip's memory goes as well, not just access to it.
    EXPECT_EQ(0u, clip.GetMuscleClipAllocator().GetBlockCount());
    // The fallback is silent, unlike damaged counts and sizes, which are reported.
    EXPECT_EQ(0u, log.Count());
}

TEST_F(AnimationClipTest, AnimatorClipTypesStay)
{
    for (int type : {2, 3})
    {
        ClipFixture fixture;
        fixture.animationType = type;
        fixture.muscleClipSize = 3000;
        AnimationClip& clip = Read(BuildClipBytes(fixture));
        EXPECT_EQ(type, clip.GetAnimationType());
        EXPECT_TRUE(clip.IsAnimatorMotion());
        EXPECT_NE(nullptr, clip.GetRuntimeMuscleClip());
        // The fixture has no curves and no events to give a range, so the length is taken from the
        // runtime clip: 1 - 0 = 1.
        EXPECT_EQ(1.0f, clip.GetLength()) << "the runtime clip's stop minus start";
    }
}

TEST_F(AnimationClipTest, RenamedFieldsAreRegisteredAtClassStartUp)
{
    // The lookup goes from the current field name to the set of names it had before, so data
    // stored under "m_UseCompression" can still be matched to m_Compressed.
    const FieldRenameSet* compressed = FindFieldRenames("AnimationClip", "m_Compressed");
    ASSERT_NE(nullptr, compressed);
    EXPECT_EQ(1u, compressed->count("m_UseCompression"));
    const FieldRenameSet* settings = FindFieldRenames("AnimationClip", "m_AnimationClipSettings");
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(1u, settings->count("m_MuscleClipInfo"));
}

TEST_F(AnimationClipTest, TypeTreeFollowsTheStoredLayout)
{
    TypeTree tree;
    // An empty clip is enough: the tree describes element types even for vectors without items,
    // which is why the element paths below can be found.
    GenerateTypeTree(NewClip(), tree);
    EXPECT_EQ("AnimationClip", std::string(tree.m_Type.c_str()));
    EXPECT_EQ(4, tree.m_Version);
    std::vector<std::string> top;
    for (const TypeTree& child : tree.m_Children)
        top.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    // The order is that of the stream and also fixes the offsets used by the byte tests: name at
    // 0, type at 4, the two bools at 8, then the rotation count at 12 and the compressed count at
    // 16.
    EXPECT_EQ((std::vector<std::string>{
                  "m_Name string", "m_AnimationType int", "m_Compressed bool", "m_UseHighQualityCurve bool",
                  "m_RotationCurves vector", "m_CompressedRotationCurves vector", "m_PositionCurves vector",
                  "m_ScaleCurves vector", "m_FloatCurves vector", "m_PPtrCurves vector", "m_SampleRate float",
                  "m_WrapMode int", "m_Bounds AABB", "m_MuscleClipSize unsigned int", "m_MuscleClip ClipMuscleConstant",
                  "m_ClipBindingConstant AnimationClipBindingConstant", "m_Events vector"}),
              top);

    // Here 16 is the whole remaining flag value; a bit 1 set as well would print as f17.
    EXPECT_EQ("m_Compressed bool f16\n", DumpChild(tree, "m_Compressed"));
    // The vector's flag 1 passes down to every node below it. The version belongs to the curve
    // node alone, so "v2" appears once and is not inherited.
    EXPECT_EQ("m_RotationCurves vector f1\n"
              "  Array Array f1\n"
              "    size int f1\n"
              "    data QuaternionCurve f1\n"
              "      curve AnimationCurve v2 f1\n"
              "        m_Curve vector f1\n"
              "          Array Array f1\n"
              "            size int f1\n"
              "            data Keyframe f1\n"
              "              time float f1\n"
              "              value Quaternionf f1\n"
              "                x float f1\n"
              "                y float f1\n"
              "                z float f1\n"
              "                w float f1\n"
              "              inSlope Quaternionf f1\n"
              "                x float f1\n"
              "                y float f1\n"
              "                z float f1\n"
              "                w float f1\n"
              "              outSlope Quaternionf f1\n"
              "                x float f1\n"
              "                y float f1\n"
              "                z float f1\n"
              "                w float f1\n"
              "        m_PreInfinity int f1\n"
              "        m_PostInfinity int f1\n"
              "      path string f1\n"
              "        Array Array f1\n"
              "          size int f1\n"
              "          data char f1\n",
              DumpChild(tree, "m_RotationCurves"));
    // The three packed vectors differ in shape. m_Times stores a bit size, m_Slopes a range and
    // start as well, and m_Values neither, so m_Values begins with its item count directly after
    // the padded bit size of m_Times.
    EXPECT_EQ("data CompressedAnimationCurve f1\n"
              "  m_Path string f1\n"
              "    Array Array f1\n"
              "      size int f1\n"
              "      data char f1\n"
              "  m_Times PackedBitVector f1\n"
              "    m_NumItems unsigned int f1\n"
              "    m_Data vector f1\n"
              "      Array Array f1\n"
              "        size int f1\n"
              "        data UInt8 f1\n"
              "    m_BitSize UInt8 f1\n"
              "  m_Values PackedBitVector f1\n"
              "    m_NumItems unsigned int f1\n"
              "    m_Data vector f1\n"
              "      Array Array f1\n"
              "        size int f1\n"
              "        data UInt8 f1\n"
              "  m_Slopes PackedBitVector f1\n"
              "    m_NumItems unsigned int f1\n"
              "    m_Range float f1\n"
              "    m_Start float f1\n"
              "    m_Data vector f1\n"
              "      Array Array f1\n"
              "        size int f1\n"
              "        data UInt8 f1\n"
              "    m_BitSize UInt8 f1\n"
              "  m_PreInfinity int f1\n"
              "  m_PostInfinity int f1\n",
              DumpChild(tree, "m_CompressedRotationCurves.Array.data"));
    // Four fields follow the curve, and together they identify it: attribute, path, class and
    // script. The script is stored as a file and path ID pair, not as a nested object.
    EXPECT_EQ("data FloatCurve f1\n"
              "  curve AnimationCurve v2 f1\n"
              "    m_Curve vector f1\n"
              "      Array Array f1\n"
              "        size int f1\n"
              "        data Keyframe f1\n"
              "          time float f1\n"
              "          value float f1\n"
              "          inSlope float f1\n"
              "          outSlope float f1\n"
              "    m_PreInfinity int f1\n"
              "    m_PostInfinity int f1\n"
              "  attribute string f1\n"
              "    Array Array f1\n"
              "      size int f1\n"
              "      data char f1\n"
              "  path string f1\n"
              "    Array Array f1\n"
              "      size int f1\n"
              "      data char f1\n"
              "  classID int f1\n"
              "  script PPtr<MonoScript> f1\n"
              "    m_FileID int f1\n"
              "    m_PathID int f1\n",
              DumpChild(tree, "m_FloatCurves.Array.data"));
    // Object references cannot be interpolated, so these keys hold a time and a value but no
    // slopes, and the curve around them is a plain array.
    EXPECT_EQ("data PPtrKeyframe f1\n"
              "  time float f1\n"
              "  value PPtr<Object> f1\n"
              "    m_FileID int f1\n"
              "    m_PathID int f1\n",
              DumpChild(tree, "m_PPtrCurves.Array.data.curve.Array.data"));
    // Bindings carry no flag 1, unlike the curves, yet the two IDs inside the script reference do:
    // the reference type sets it on its own members.
    EXPECT_EQ("data GenericBinding\n"
              "  path unsigned int\n"
              "  attribute unsigned int\n"
              "  script PPtr<Object>\n"
              "    m_FileID int f1\n"
              "    m_PathID int f1\n"
              "  classID UInt16\n"
              "  customType UInt8\n"
              "  isPPtrCurve UInt8\n",
              DumpChild(tree, "m_ClipBindingConstant.genericBindings.Array.data"));
    // The element is called "data" and has a string member of the same name. The path ends at the
    // element, so the member appears one level down.
    EXPECT_EQ("data AnimationEvent f1\n"
              "  time float f1\n"
              "  functionName string f1\n"
              "    Array Array f1\n"
              "      size int f1\n"
              "      data char f1\n"
              "  data string f1\n"
              "    Array Array f1\n"
              "      size int f1\n"
              "      data char f1\n"
              "  objectReferenceParameter PPtr<Object> f1\n"
              "    m_FileID int f1\n"
              "    m_PathID int f1\n"
              "  floatParameter float f1\n"
              "  intParameter int f1\n"
              "  messageOptions int f1\n",
              DumpChild(tree, "m_Events.Array.data"));
}

TEST_F(AnimationClipTest, RuntimeClipTypeTreeHasItsVersionCapacitiesAndOffsetPointers)
{
    TypeTree tree;
    GenerateTypeTree(NewClip(), tree);
    const TypeTree* muscle = FindTypeTreeChild(tree, "m_MuscleClip");
    ASSERT_NE(nullptr, muscle);
    // The runtime clip has a version of its own, independent of the 4 of the clip that contains
    // it.
    EXPECT_EQ(2, muscle->m_Version);
    std::vector<std::string> names;
    for (const TypeTree& child : muscle->m_Children)
        names.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    // The fields are listed in stored order, with the bools together at the end. m_IndexArray is a
    // staticvector with a fixed capacity, while m_ValueArrayDelta is an ordinary vector that may
    // have any length.
    EXPECT_EQ((std::vector<std::string>{"m_DeltaPose HumanPose",
                                        "m_StartX xform",
                                        "m_LeftFootStartX xform",
                                        "m_RightFootStartX xform",
                                        "m_MotionStartX xform",
                                        "m_MotionStopX xform",
                                        "m_AverageSpeed float4",
                                        "m_Clip OffsetPtr",
                                        "m_StartTime float",
                                        "m_StopTime float",
                                        "m_OrientationOffsetY float",
                                        "m_Level float",
                                        "m_CycleOffset float",
                                        "m_AverageAngularSpeed float",
                                        "m_IndexArray staticvector",
                                        "m_ValueArrayDelta vector",
                                        "m_Mirror bool",
                                        "m_LoopTime bool",
                                        "m_LoopBlend bool",
                                        "m_LoopBlendOrientation bool",
                                        "m_LoopBlendPositionY bool",
                                        "m_LoopBlendPositionXZ bool",
                                        "m_KeepOriginalOrientation bool",
                                        "m_KeepOriginalPositionY bool",
                                        "m_KeepOriginalPositionXZ bool",
                                        "m_HeightFromFeet bool"}),
              names);
    // Even an array of fixed capacity stores its size, so a stream can claim more elements than
    // fit and the reader has to cope with that.
    EXPECT_EQ("m_IndexArray staticvector\n"
              "  Array Array\n"
              "    size int\n"
              "    data int\n",
              DumpChild(*muscle, "m_IndexArray"));
    // An offset pointer appears as a node with one "data" child of the type it points to, so the
    // target is stored in line at that place. The binding inside the clip repeats the pattern.
    // None of these nodes has a flag left to print.
    EXPECT_EQ("m_Clip OffsetPtr\n"
              "  data Clip\n"
              "    m_StreamedClip StreamedClip\n"
              "      data vector\n"
              "        Array Array\n"
              "          size int\n"
              "          data unsigned int\n"
              "      curveCount unsigned int\n"
              "    m_DenseClip DenseClip\n"
              "      m_FrameCount int\n"
              "      m_CurveCount unsigned int\n"
              "      m_SampleRate float\n"
              "      m_BeginTime float\n"
              "      m_SampleArray vector\n"
              "        Array Array\n"
              "          size int\n"
              "          data float\n"
              "    m_ConstantClip ConstantClip\n"
              "      data vector\n"
              "        Array Array\n"
              "          size int\n"
              "          data float\n"
              "    m_Binding OffsetPtr\n"
              "      data ValueArrayConstant\n"
              "        m_ValueArray vector\n"
              "          Array Array\n"
              "            size int\n"
              "            data ValueConstant\n"
              "              m_ID unsigned int\n"
              "              m_TypeID unsigned int\n"
              "              m_Type unsigned int\n"
              "              m_Index unsigned int\n",
              DumpChild(*muscle, "m_Clip"));
    // Just the existence of two deep paths is checked here, one through a hand pose and one
    // through the goal array, instead of comparing the whole pose as text.
    EXPECT_NE(nullptr, FindTypeTreeChild(*muscle, "m_DeltaPose.m_LeftHandPose.m_DoFArray.Array.data"));
    EXPECT_NE(nullptr, FindTypeTreeChild(*muscle, "m_DeltaPose.m_GoalArray.Array.data.m_WeightR"));
}
