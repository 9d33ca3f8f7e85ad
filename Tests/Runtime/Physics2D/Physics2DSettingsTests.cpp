// The settings: defaults, clamps, the layer matrix and its errors, gravity and waking, and the streamed
// form read from a file.
#include <cstring>
#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The settings' streamed form after the manager base, which has no fields.
struct SettingsBytes
{
    // Fields lie in the order they were put, with no padding between them unless Align is called.
    std::vector<uint8_t> bytes;

    // Copies the raw bytes of the value to the end, in the machine's own byte order. The caller
    // names T so that the width is the file's: Put<int32_t>(0) adds exactly four bytes. T has to
    // be trivially copyable, since memcpy runs no constructor.
    template <class T> SettingsBytes& Put(T value)
    {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(&bytes[at], &value, sizeof(T));
        return *this;
    }
    SettingsBytes& Floats(const std::vector<float>& values)
    {
        for (float value : values)
            Put(value);
        return *this;
    }
    // Pads with zeros up to the next multiple of four and adds nothing when the size is already
    // one. In SettingsFile the three switches end at byte 71, so one zero is added and the row
    // count starts at byte 72.
    SettingsBytes& Align()
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
};

// Gravity, no material, iterations, the eleven floats, the three switches (the last one written by
// an old file under "m_DeleteStopsCallbacks"), then a matrix of `rows` rows of 0x0F.
std::vector<uint8_t> SettingsFile(int velocityIterations, float minPenetration, bool changeStops, int rows)
{
    SettingsBytes file;
    // The two zeros after gravity are the empty material reference, which takes two ints. The last
    // 4 is the position iteration count that the reading test expects back.
    file.Floats({1.5f, -2.5f}).Put<int32_t>(0).Put<int32_t>(0).Put<int32_t>(velocityIterations).Put<int32_t>(4);
    // The order of these floats is the streamed order, so minPenetration has to stay sixth.
    file.Floats({1.0f, 0.2f, 8.0f, 100.0f, 360.0f, minPenetration, 0.2f, 0.75f, 0.5f, 0.01f, 2.0f});
    file.Put<uint8_t>(0).Put<uint8_t>(1).Put<uint8_t>(changeStops ? 1 : 0).Align();
    // A vector is streamed as its element count followed by the elements, so the whole file is 76
    // + 4 * rows bytes: 88 for three rows, 204 for 32.
    file.Put<int32_t>(rows);
    for (int i = 0; i < rows; ++i)
        file.Put<uint32_t>(0x0Fu);
    return file.bytes;
}
} // namespace

TEST_F(Physics2DTest, FreshSettingsHoldTheDefaults)
{
    EXPECT_FLOAT_EQ(-9.81f, m_Settings->GetGravity().y);
    EXPECT_EQ(8, m_Settings->GetVelocityIterations());
    EXPECT_EQ(3, m_Settings->GetPositionIterations());
    // The size is asserted first because the loop below would pass without checking anything on an
    // empty matrix. A row with all its bits set means that the layer collides with each of the 32
    // layers.
    ASSERT_EQ(32u, m_Settings->GetLayerCollisionMatrix().size());
    for (uint32_t row : m_Settings->GetLayerCollisionMatrix())
        EXPECT_EQ(0xFFFFFFFFu, row);
    EXPECT_TRUE(m_Settings->GetRaycastsHitTriggers());
    EXPECT_TRUE(m_Settings->GetRaycastsStartInColliders());
    EXPECT_FALSE(m_Settings->GetChangeStopsCallbacks());
    EXPECT_EQ(nullptr, m_Settings->GetDefaultMaterial());
}

// Out-of-range values are not refused but moved to the nearest bound. Iteration counts have a
// lower bound of 1, so both 0 and -7 are stored as 1.
TEST_F(Physics2DTest, SettersClampIterationsAndTuningValues)
{
    m_Settings->SetVelocityIterations(0);
    m_Settings->SetPositionIterations(-7);
    EXPECT_EQ(1, m_Settings->GetVelocityIterations());
    EXPECT_EQ(1, m_Settings->GetPositionIterations());

    // Each row gives a value to set and the value expected back. The upper bound depends on the
    // setting: 5 becomes 1 for the minimum penetration, while 2000000 becomes 1000000 for the time
    // to sleep. The row with 90 shows that a value inside the range is kept as it is.
    const struct
    {
        Physics2DSettings::TuningValue which;
        float value;
        float stored;
    } cases[] = {
        {Physics2DSettings::kMinPenetrationForPenalty, 5.0f, 1.0f},
        {Physics2DSettings::kMinPenetrationForPenalty, 0.0f, 0.0001f},
        {Physics2DSettings::kMaxRotationSpeed, 90.0f, 90.0f},
        {Physics2DSettings::kTimeToSleep, 2000000.0f, 1000000.0f},
        {Physics2DSettings::kVelocityThreshold, -3.0f, 0.0001f},
    };
    for (const auto& c : cases)
    {
        m_Settings->SetTuningValue(c.which, c.value);
        EXPECT_FLOAT_EQ(c.stored, m_Settings->GetTuningValue(c.which)) << c.which << " " << c.value;
    }
    // The two values Box2D takes at run time follow the settings.
    m_Settings->SetTuningValue(Physics2DSettings::kMinPenetrationForPenalty, 0.05f);
    // Both values lie inside their ranges, so the getters below must return exactly what was set
    // here.
    m_Settings->SetTuningValue(Physics2DSettings::kVelocityThreshold, 2.0f);
    EXPECT_FLOAT_EQ(0.05f, GetPhysics2DPolygonRadius());
    EXPECT_FLOAT_EQ(2.0f, GetPhysics2DVelocityThreshold());
}

// A pair has no order: what is set as (3, 8) is read as (8, 3) and can be cleared as (8, 3). A
// setter that changed only one of the two rows would fail here.
TEST_F(Physics2DTest, IgnoringALayerPairWorksBothWaysAndBadLayersAreRefused)
{
    m_Settings->IgnoreLayerCollision(3, 8, true);
    EXPECT_TRUE(m_Settings->GetIgnoreLayerCollision(8, 3));
    EXPECT_TRUE(m_Settings->GetIgnoreLayerCollision(3, 8));
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(3, 9));
    m_Settings->IgnoreLayerCollision(8, 3, false);
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(3, 8));

    // This has to be a copy. A reference to the settings' own matrix would compare equal to itself
    // at the end, even if a refused call had changed it.
    const std::vector<uint32_t> before = m_Settings->GetLayerCollisionMatrix();
    LogCapture log;
    m_Settings->IgnoreLayerCollision(3, 40, true);
    m_Settings->IgnoreLayerCollision(-1, 3, true);
    // 32 is the first number past the last layer. A refused query logs its error and answers
    // false, which reads the same as a pair that is not ignored.
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(32, 0));
    // One error for layer 40 and one for layer -1. The getter's message is not counted here, since
    // "Get" stands between "Failed" and "IgnoreLayerCollision" in it.
    EXPECT_EQ(2u, log.CountContaining("Failed IgnoreLayerCollision : layer numbers must be between 0 and 31"));
    EXPECT_TRUE(log.Contains("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
    EXPECT_EQ(before, m_Settings->GetLayerCollisionMatrix());
}

// Three bodies tell the cases apart: one that gravity moves, one with gravity scale 0 and one that
// is kinematic. Only the first has a reason to wake when gravity changes.
TEST_F(Physics2DTest, GravityOtherThanZeroWakesSleepingDynamicBodiesThatFeelIt)
{
    Rigidbody2D* dynamic = MakeBody("Dynamic");
    Rigidbody2D* weightless = MakeBody("Weightless");
    weightless->SetGravityScale(0.0f);
    Rigidbody2D* kinematic = MakeBody("Kinematic");
    kinematic->SetIsKinematic(true);
    auto sleepAll = [&]
    {
        for (Rigidbody2D* body : {dynamic, weightless, kinematic})
            body->SetSleeping(true);
    };
    // Putting the bodies to sleep once is enough for both halves of the test, because setting zero
    // gravity does not wake them. The new gravity still reaches the world in that case.
    sleepAll();
    m_Settings->SetGravity(Vector2f(0.0f, 0.0f));
    EXPECT_TRUE(dynamic->IsSleeping());
    EXPECT_FLOAT_EQ(0.0f, World().GetGravity().y);

    // Gravity along x alone must wake the body too, so a check of the y component only would fail
    // here.
    m_Settings->SetGravity(Vector2f(1.0f, 0.0f));
    EXPECT_FALSE(dynamic->IsSleeping());
    EXPECT_TRUE(weightless->IsSleeping());
    EXPECT_TRUE(kinematic->IsSleeping());
    EXPECT_FLOAT_EQ(1.0f, World().GetGravity().x);
}

TEST_F(Physics2DTest, AFileIsReadClampedWithTheOldCallbackSwitchAndAShortMatrixPadded)
{
    // Zero iterations and a penetration of 5 are out of range on purpose, and three rows are 29
    // short of a full matrix. Reading, checking and awaking follow in this order, so that the
    // world is given values already checked.
    ReadObjectFromVector(*m_Settings, SettingsFile(0, 5.0f, true, 3));
    m_Settings->CheckConsistency();
    m_Settings->AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_TRUE(m_Settings->GetChangeStopsCallbacks());
    EXPECT_FALSE(m_Settings->GetRaycastsHitTriggers());
    EXPECT_EQ(1, m_Settings->GetVelocityIterations());
    EXPECT_EQ(4, m_Settings->GetPositionIterations());
    EXPECT_FLOAT_EQ(1.0f, m_Settings->GetTuningValue(Physics2DSettings::kMinPenetrationForPenalty));
    // Awaking pushed the loaded gravity into the world.
    EXPECT_FLOAT_EQ(1.5f, World().GetGravity().x);
    EXPECT_FLOAT_EQ(-2.5f, World().GetGravity().y);
    const std::vector<uint32_t>& matrix = m_Settings->GetLayerCollisionMatrix();
    ASSERT_EQ(32u, matrix.size());
    // Row 2 is the last one from the file and row 3 the first one filled in, with all its bits
    // set. The padding therefore lets layers collide, as the defaults do.
    EXPECT_EQ(0x0Fu, matrix[2]);
    EXPECT_EQ(0xFFFFFFFFu, matrix[3]);
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(31, 31));

    // What is read is written back unchanged (a full matrix stays as stored).
    std::vector<uint8_t> full = SettingsFile(6, 0.5f, false, 32);
    // Read over the settings loaded above, so the 32 rows must replace the padded matrix. The
    // values 6 and 0.5 are in range, which lets the bytes come back identical without any
    // clamping.
    ReadObjectFromVector(*m_Settings, full);
    std::vector<uint8_t> written;
    WriteObjectToVector(*m_Settings, written);
    EXPECT_EQ(full, written);
}

TEST_F(Physics2DTest, MaterialsDefaultAndClampLoadedValues)
{
    PhysicsMaterial2D* material = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    EXPECT_FLOAT_EQ(0.4f, material->GetFriction());
    EXPECT_FLOAT_EQ(0.0f, material->GetBounciness());

    std::vector<uint8_t> written;
    material->SetName("Ice");
    // Writing the material first yields a valid stream to patch, so the test need not build the
    // name's bytes by hand.
    WriteObjectToVector(*material, written);
    // Name first, then friction and bounciness: overwrite the two floats at the end.
    const float loaded[2] = {-1.0f, 200000.0f};
    // Counting back from the end finds the two floats whatever length the name has. This relies on
    // bounciness being the last field written.
    std::memcpy(&written[written.size() - 8], loaded, 8);
    ReadObjectFromVector(*material, written);
    material->CheckConsistency();
    // Friction of -1 rises to 0 and bounciness of 200000 drops to 100000. The name read back below
    // shows that only the floats were overwritten.
    EXPECT_FLOAT_EQ(0.0f, material->GetFriction());
    EXPECT_FLOAT_EQ(100000.0f, material->GetBounciness());
    EXPECT_STREQ("Ice", material->GetName());
}

TEST_F(Physics2DTest, TypeTreesNameTheFieldsWithTheirTypesAndFlags)
{
    TypeTree settings;
    GenerateTypeTree(*m_Settings, settings);
    // A dot in the path steps into a child node, so m_DefaultMaterial.m_FileID is looked up inside
    // the material reference.
    const struct
    {
        const char* path;
        const char* type;
        uint32_t metaFlag;
    } settingsNodes[] = {
        {"m_Gravity", "Vector2f", 0x200000},      {"m_DefaultMaterial", "PPtr<PhysicsMaterial2D>", 0},
        {"m_DefaultMaterial.m_FileID", "int", 1}, {"m_VelocityIterations", "int", 0},
        {"m_AngularSleepTolerance", "float", 0},  {"m_ChangeStopsCallbacks", "bool", 0},
        {"m_LayerCollisionMatrix", "vector", 1},
    };
    for (const auto& node : settingsNodes)
    {
        const TypeTree* found = FindTypeTreeChild(settings, node.path);
        // Asserted rather than expected, because the next lines dereference the node.
        ASSERT_NE(nullptr, found) << node.path;
        EXPECT_EQ(node.type, std::string(found->m_Type.c_str())) << node.path;
        // The bits 0x4000 and 0x8000 are masked out before comparing, so a node may carry them
        // without failing. A new row in the table must leave them out of its flag.
        EXPECT_EQ(node.metaFlag, found->m_MetaFlag & ~0xC000u) << node.path;
    }

    PhysicsMaterial2D* material = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    TypeTree materialTree;
    GenerateTypeTree(*material, materialTree);
    ASSERT_NE(nullptr, FindTypeTreeChild(materialTree, "bounciness"));
    // Compared without the mask used above, so friction must carry this flag and no other.
    EXPECT_EQ(2048u, FindTypeTreeChild(materialTree, "friction")->m_MetaFlag);

    TypeTree bodyTree;
    GenerateTypeTree(*Add<Rigidbody2D>(*MakeObject("Body")), bodyTree);
    EXPECT_EQ("Rigidbody2D", std::string(bodyTree.m_Type.c_str()));
    EXPECT_EQ("UInt8", std::string(FindTypeTreeChild(bodyTree, "m_SleepingMode")->m_Type.c_str()));
    EXPECT_EQ(1, FindTypeTreeChild(bodyTree, "m_IsKinematic")->m_ByteSize);
}

// The minimum penetration is the skin of shapes made after it is set, and the velocity threshold each new
// fixture's: a bouncy ball meeting a bouncy floor at 2.5 m/s comes back up at the default threshold (1 m/s)
// and comes to rest at 3 m/s.
TEST_F(Physics2DTest, NewShapesTakeTheSkinAndTheBounceThresholdOfTheSettings)
{
    struct Row
    {
        float threshold;
        bool bounces;
    };
    // The ball arrives at 2.5 m/s, which lies between the two thresholds, so the threshold alone
    // decides whether it bounces.
    const Row rows[] = {{1.0f, true}, {3.0f, false}};
    int index = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.threshold);
        // Without gravity the ball keeps its speed until it meets the floor and, after a bounce,
        // on its way up.
        m_Settings->SetGravity(Vector2f(0.0f, 0.0f));
        // Both values must be set before the colliders are added, since shapes that already exist
        // do not pick them up.
        m_Settings->SetTuningValue(Physics2DSettings::kMinPenetrationForPenalty, 0.05f);
        m_Settings->SetTuningValue(Physics2DSettings::kVelocityThreshold, row.threshold);
        PhysicsMaterial2D* bouncy = static_cast<PhysicsMaterial2D*>(
            Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
        bouncy->SetBounciness(1.0f);
        // Objects of the first row stay in the world during the second. The floors are 10 wide, so
        // 20 apart they span -5 to 5 and 15 to 25 and cannot touch.
        const float x = 20.0f * static_cast<float>(index++);
        BoxCollider2D* floor = Add<BoxCollider2D>(*MakeObject("Floor", Vector3f(x, 0.0f, 0.0f)));
        floor->SetMaterial(bouncy);
        floor->SetSize(Vector2f(10.0f, 1.0f));
        // The floor's top is at 0.5 and the ball's underside at 1.5, so the ball has 1 m to fall:
        // 0.4 s at 2.5 m/s.
        Rigidbody2D* body = MakeBody("Ball", Vector3f(x, 2.0f, 0.0f));
        BoxCollider2D* ball = Add<BoxCollider2D>(*body->GetGameObject());
        ball->SetMaterial(bouncy);
        ball->SetSize(Vector2f(1.0f, 1.0f)); // rebuilt with the material
        // Guards the access to the first fixture below.
        ASSERT_EQ(ball->GetShapeCount(), 1);
        const b2Fixture* fixture = ball->GetFixtures()[0];
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.05f);
        EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), row.threshold);
        body->SetVelocity(Vector2f(0.0f, -2.5f));
        Steps(75); // 1.5 s: the ball has met the floor after about 0.4 s
        if (row.bounces)
            EXPECT_GT(body->GetVelocity().y, 1.0f) << "bounced back up";
        else
            EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.05f) << "came to rest on the floor";
    }
}
