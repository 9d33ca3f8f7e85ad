/*
 * Pins down how a particle system is written, described and read back. The writer's bytes are
 * compared with a stored hex string, and the type tree with lists of names and types, so a change
 * of layout shows up as a failed comparison. The reading tests then feed altered streams to a live
 * system: values out of range must come back clamped, and truncated or extreme input must still
 * leave a system that can emit and step. The same 0x4000 flag goes to the tree, write and read
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[3];
    for (uint8_t b : bytes)
    {
        // Two digits per byte, with a leading zero where needed, keep byte n at characters 2n and
        // 2n + 1 of the text. The third element of the buffer holds the terminator.
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

// A default system as written without its game-object reference: the eight main settings, then the
// sixteen modules in full, except the sub and collision modules with their enabled flag.
const char kDefaultSystemBytes[] =
    "0000a040000000000000803f0000000001000101010000000000803f02000000000000000000803f0000000000000000"
    "0000803f0000803f0000000000000000020000000200000002000000000000000000000000000000000000000000803f"
    "0000000000000000000000000200000002000000000000000000803f02000000000000000000803f0000000000000000"
    "0000803f0000803f0000000000000000020000000200000002000000000000000000000000000000000000000000803f"
    "000000000000000000000000020000000200000000000000ffffffffffffffff00000000000000000000000000000000"
    "00000000000000000000ffff0000000000000000000000000000ffff00000000000000000000000002020000ffffffff"
    "ffffffff0000000000000000000000000000000000000000000000000000ffff0000000000000000000000000000ffff"
    "00000000000000000000000002020000ffffffffffffffff000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f0000000000000000000000000200000002000000000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f0000000000000000000000000200000002000000000000000000000000000000e80300000100000004000000"
    "0000803f0000c8410000a0400000803f0000803f0000803f000000000000000000000000000000000100000000000000"
    "0000803f02000000000000000000803f00000000000000000000803f0000803f00000000000000000200000002000000"
    "02000000000000000000000000000000000000000000803f000000000000000000000000020000000200000000000000"
    "1e001e001e001e000000000000000000000000000000000000000000000000000000803f02000000000000000000803f"
    "00000000000000000000803f0000803f0000000000000000020000000200000002000000000000000000000000000000"
    "000000000000803f000000000000000000000000020000000200000000000000000000000000803f0200000000000000"
    "0000803f00000000000000000000803f0000803f00000000000000000200000002000000020000000000000000000000"
    "00000000000000000000803f00000000000000000000000002000000020000000000000000000000ffffffffffffffff"
    "0000000000000000000000000000000000000000000000000000ffff0000000000000000000000000000ffff00000000"
    "000000000000000002020000ffffffffffffffff0000000000000000000000000000000000000000000000000000ffff"
    "0000000000000000000000000000ffff00000000000000000000000002020000ffffffffffffffff0000000000000000"
    "0000803f02000000000000000000803f00000000000000000000803f0000803f00000000000000000200000002000000"
    "02000000000000000000000000000000000000000000803f000000000000000000000000020000000200000000000000"
    "010000000100000000000000000000000000803f01000000000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f0000000000000000000000000200000002000000000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f0000000000000000000000000200000002000000000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f00000000000000000000000002000000020000000000000000000000000000000000803f0200000000000000"
    "0000803f00000000000000000000803f0000803f00000000000000000200000002000000020000000000000000000000"
    "00000000000000000000803f0000000000000000000000000200000002000000000000000000803f0200000000000000"
    "0000803f00000000000000000000803f0000803f00000000000000000200000002000000020000000000000000000000"
    "00000000000000000000803f0000000000000000000000000200000002000000000000000000803f0200000000000000"
    "0000803f00000000000000000000803f0000803f00000000000000000200000002000000020000000000000000000000"
    "00000000000000000000803f00000000000000000000000002000000020000000000000000000000000000000000803f"
    "000000000000803f02000000000000000000803f00000000000000000000803f0000803f000000000000000002000000"
    "0200000002000000000000000000000000000000000000000000803f0000000000000000000000000200000002000000"
    "000000000000803f02000000000000000000803f00000000000000000000803f0000803f000000000000000002000000"
    "0200000002000000000000000000000000000000000000000000803f0000000000000000000000000200000002000000"
    "000000000000803f02000000000000000000803f00000000000000000000803f0000803f000000000000000002000000"
    "0200000002000000000000000000000000000000000000000000803f0000000000000000000000000200000002000000"
    "000000000000803f02000000000000000000803f00000000000000000000803f0000803f000000000000000002000000"
    "0200000002000000000000000000000000000000000000000000803f0000000000000000000000000200000002000000"
    "00000000000000000000803f000000000000803f02000000000000000000803f00000000000000000000803f0000803f"
    "0000000000000000020000000200000002000000000000000000000000000000000000000000803f0000000000000000"
    "00000000020000000200000000000000000000000000803f000000000000803f02000000000000000000803f00000000"
    "000000000000803f0000803f000000000000000002000000020000000200000000000000000000000000000000000000"
    "0000803f000000000000000000000000020000000200000000000000000000000000803f00000000ffffffffffffffff"
    "0000000000000000000000000000000000000000000000000000ffff0000000000000000000000000000ffff00000000"
    "000000000000000002020000ffffffffffffffff0000000000000000000000000000000000000000000000000000ffff"
    "0000000000000000000000000000ffff00000000000000000000000002020000ffffffffffffffff0000000000000000"
    "0000803f0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000803f00000000000000000ad7233cffffffff000000000000003f00000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000";

std::vector<std::string> TopLevelFieldNames(Object& object)
{
    TypeTree tree;
    // Uses the flag that the write calls use, so the names are listed for the same form of the
    // stream.
    GenerateTypeTree(object, tree, 0x4000);
    std::vector<std::string> names;
    // Visits direct children only, so fields nested inside a module are not listed. The names are
    // copied into std::string because the tree is destroyed on return.
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()));
    return names;
}
} // namespace

TEST_F(ParticleSystemTest, ADefaultSystemIsWrittenByteForByte)
{
    ParticleSystem* system = MakeSystem();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*system, bytes, 0x4000);
    // The stored string covers defaults as well as layout: a new field, a changed order or a
    // different default value each make the texts differ. Comparing hex rather than raw vectors
    // makes a failure readable and easy to set beside the constant.
    EXPECT_EQ(Hex(bytes), kDefaultSystemBytes);
}

TEST_F(ParticleSystemTest, TheTypeTreeNamesTheSettingsAndAllSixteenModulesInOrder)
{
    // Eight settings come first and the sixteen modules follow. The vectors are compared element
    // by element, so two swapped names fail just as a missing one does.
    const std::vector<std::string> expected = {"lengthInSec",         "startDelay",        "speed",
                                               "randomSeed",          "looping",           "prewarm",
                                               "playOnAwake",         "moveWithTransform", "InitialModule",
                                               "ShapeModule",         "EmissionModule",    "SizeModule",
                                               "RotationModule",      "ColorModule",       "UVModule",
                                               "VelocityModule",      "ForceModule",       "ExternalForcesModule",
                                               "ClampVelocityModule", "SizeBySpeedModule", "RotationBySpeedModule",
                                               "ColorBySpeedModule",  "CollisionModule",   "SubModule"};
    EXPECT_EQ(TopLevelFieldNames(*MakeSystem()), expected);
}

TEST_F(ParticleSystemTest, ReadingBackKeepsTheSettingsAndClampsWhatIsOutOfRange)
{
    ParticleSystem* source = MakeSystem("Source");
    // The source is given a mix of values: some lie outside the accepted range and must change on
    // reading, while the seed, the emission type and the enabled sub module are valid and must
    // survive as they are.
    source->GetSettings().lengthInSec = 0.0f;
    source->GetSettings().speed = -1.0f;
    source->GetSettings().randomSeed = 99;
    source->GetInitialModule().startLifetime.scalar = 0.01f;
    source->GetInitialModule().maxNumParticles = -7;
    source->GetEmissionModule().rate.scalar = -3.0f;
    // Nine bursts are claimed where four is the most the reader lets through.
    source->GetEmissionModule().usedBurstCount = 9;
    source->GetEmissionModule().burstTime[2] = -1.0f;
    source->GetEmissionModule().type = EmissionModule::kEmissionDistance;
    source->GetSubModule().enabled = true;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes, 0x4000);

    // Reading into a second system ensures that the values checked below came through the stream
    // and were not simply left over in the source.
    ParticleSystem* target = MakeSystem("Target");
    ReadObjectFromVector(*target, bytes, 0x4000);
    // The lower bounds differ by field: a length of 0 rises to 0.1, a lifetime of 0.01 rises to
    // 0.05, and the negative speed, rate, particle limit and burst time rise to 0.
    EXPECT_EQ(target->GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(target->GetSettings().speed, 0.0f);
    EXPECT_EQ(target->GetSettings().randomSeed, 99u);
    EXPECT_EQ(target->GetInitialModule().startLifetime.scalar, 0.05f);
    EXPECT_EQ(target->GetInitialModule().maxNumParticles, 0);
    EXPECT_EQ(target->GetEmissionModule().rate.scalar, 0.0f);
    // Asked through the accessor, which gives the count that may be used as a bound on the burst
    // entries.
    EXPECT_EQ(target->GetEmissionModule().GetUsedBurstCount(), 4);
    EXPECT_EQ(target->GetEmissionModule().burstTime[2], 0.0f);
    EXPECT_EQ(target->GetEmissionModule().type, EmissionModule::kEmissionDistance);
    EXPECT_TRUE(target->GetSubModule().enabled);
    // A read replaces settings that a closed-form result would rest on, so the system must be
    // marked for re-evaluation. With its sub module on, it is stepped from then on.
    EXPECT_TRUE(target->GetState().invalidateProcedural);
    EXPECT_FALSE(target->IsProcedural());
}

// The fuzz target's inputs in small: truncations of a written system, and every 4-byte field
// overwritten with NaN, infinity and extreme integers, then emitted and stepped. (A restart would
// prewarm for the longest lifetime, up to 100000 simulated seconds, which the fuzz target covers.)
TEST_F(ParticleSystemTest, TruncatedAndExtremeStreamsAreReadSafely)
{
    ParticleSystem* source = MakeSystem("Source");
    // All four burst entries are in use, so the unaltered stream already makes the reader and the
    // emitter handle bursts.
    source->GetEmissionModule().usedBurstCount = 4;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes, 0x4000);
    ParticleSystem* target = MakeSystem("Target");
    // Every input goes into the same target, so a system left in an odd state by one stream must
    // also cope with the next one.
    auto readAndRun = [&](const std::vector<uint8_t>& input)
    {
        ReadObjectFromVector(*target, input, 0x4000);
        // Has to come between the read and EmitCount: an overwritten limit can be as large as
        // 2147483647, and emission would then be free to fill memory. The later check against 2000
        // relies on this cap too.
        target->GetInitialModule().maxNumParticles = std::min(target->GetInitialModule().maxNumParticles, 2000);
        target->EmitCount(10);
        target->Play(true);
        target->Simulate(0.1f, false);
        EXPECT_LE(target->GetParticleCount(), 2000u);
    };
    // Starts with an empty stream. Because 7 is not a multiple of 4, successive cuts at 0, 7, 14
    // and 21 bytes fall at each of the four offsets within a 4-byte field.
    for (size_t length = 0; length < bytes.size(); length += 7)
        readAndRun(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
    // Each pattern is read as whatever type the field has. 0x7fffffff is the largest int but a NaN
    // as a float, and 0x80000000 is the smallest int but minus zero as a float.
    const uint32_t patterns[] = {0x7fc00000u, 0x7f800000u, 0xff800000u, 0x7f7fffffu, 0x80000000u, 0x7fffffffu};
    // Writing the bound as at + 4 <= size avoids the unsigned wrap-around that size - 4 would give
    // on a short vector.
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
        for (uint32_t pattern : patterns)
        {
            // A fresh copy for each pattern keeps the damage to one field at a time, so a failure
            // can be traced to a single offset.
            std::vector<uint8_t> input = bytes;
            // The copy goes through memcpy because a byte buffer gives no promise of suitable
            // alignment for a uint32_t store.
            std::memcpy(&input[at], &pattern, 4);
            readAndRun(input);
        }
}

// A 14-byte file like the one the transfer fuzz target found: duration 5, no delay, a playback speed of 8e6 and
// the stream cut inside the seed. One 33 ms frame once ran millions of steps; it now ends at the
// step limit, keeps the speed it read, and warns once.
TEST_F(ParticleSystemTest, AHugePlaybackSpeedFromAFileEndsEachFrameAtTheStepLimit)
{
    // Three complete 4-byte fields take 12 of the 14 bytes, which leaves two for the seed; the
    // fields after it have no data at all.
    const std::vector<uint8_t> file = {0x00, 0x00, 0xa0, 0x40, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x24, 0xf4, 0x4a, 0x01, 0x00};
    ParticleSystem* system = MakeSystem("Loaded");
    // Capturing starts before the read, so the single warning expected at the end covers the read,
    // the Simulate call and the three frames together.
    LogCapture log;
    ReadObjectFromVector(*system, file, 0x4000);
    // Stops the test at once if the speed was not read, as the frames below would then prove
    // nothing about the limit.
    ASSERT_EQ(system->GetSettings().speed, 8.0e6f);
    system->Simulate(1.0f, true);
    system->EmitCount(100);
    system->Play(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        // 0.033 s at speed 8e6 is 264000 s of simulated time per frame, or about 13 million steps
        // of 0.02 s if nothing cut it short.
        system->PrepareUpdate(0.033f, false);
        system->Update(system->GetParticles(), 0.033f, false, false, 0);
        system->FinishUpdate();
        // The time left over at the limit must be thrown away. If it were carried into the next
        // frame, the backlog would grow by about 264000 s each time and the system could not catch
        // up.
        EXPECT_LT(system->GetState().accumulatedDt, 0.03f);
    }
    // The limit bounds the work of a frame and leaves the setting alone, so saving the system
    // again would keep the speed from the file.
    EXPECT_EQ(system->GetSettings().speed, 8.0e6f);
    EXPECT_EQ(log.CountContaining("Particle system 'Loaded'"), 1u) << log.All();
}

TEST_F(ParticleSystemTest, TheMotionAndShapeModulesNameTheirFieldsAndTypesInOrder)
{
    TypeTree tree;
    GenerateTypeTree(*MakeSystem(), tree, 0x4000);
    struct Row
    {
        const char* module;
        std::vector<std::string> fields; // "name:type"
    };
    // The rows follow the order of the stream inside each module. A MinMaxCurve is checked by its
    // type name alone, not by the fields within it.
    const Row rows[] = {
        {"ShapeModule",
         {"enabled:bool", "type:int", "radius:float", "angle:float", "length:float", "boxX:float", "boxY:float",
          "boxZ:float", "placementMode:int", "m_Mesh:PPtr<Mesh>", "randomDirection:bool"}},
        {"RotationModule", {"enabled:bool", "curve:MinMaxCurve"}},
        {"VelocityModule", {"enabled:bool", "x:MinMaxCurve", "y:MinMaxCurve", "z:MinMaxCurve", "inWorldSpace:bool"}},
        {"ForceModule",
         {"enabled:bool", "x:MinMaxCurve", "y:MinMaxCurve", "z:MinMaxCurve", "inWorldSpace:bool",
          "randomizePerFrame:bool"}},
        {"ExternalForcesModule", {"enabled:bool", "multiplier:float"}},
        {"ClampVelocityModule",
         {"enabled:bool", "x:MinMaxCurve", "y:MinMaxCurve", "z:MinMaxCurve", "magnitude:MinMaxCurve",
          "separateAxis:bool", "inWorldSpace:bool", "dampen:float"}},
        {"RotationBySpeedModule", {"enabled:bool", "curve:MinMaxCurve", "range:Vector2f"}},
    };
    for (const Row& row : rows)
    {
        const TypeTree* module = FindTypeTreeChild(tree, row.module);
        // A missing module has to end the test here, since the pointer is dereferenced by the loop
        // below.
        ASSERT_NE(module, nullptr) << row.module;
        std::vector<std::string> fields;
        for (const TypeTree& child : module->m_Children)
            fields.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
        // The whole list is compared, so an extra field at the end of a module fails as surely as
        // a renamed or retyped one.
        EXPECT_EQ(fields, row.fields) << row.module;
    }
    // The lookup cannot yield null at this point, because the first row of the table has already
    // asserted that ShapeModule exists. The version is checked apart from the names, so it cannot
    // change unnoticed while the fields stay the same.
    EXPECT_EQ(FindTypeTreeChild(tree, "ShapeModule")->m_Version, 2);
}
