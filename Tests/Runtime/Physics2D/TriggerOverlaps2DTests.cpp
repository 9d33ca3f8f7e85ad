// Trigger pairs without a dynamic body (kinematic and static colliders), which Box2D never pairs itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/TriggerOverlaps2D.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Runtime/Physics2D/Collision2DProbe.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// Counts exact matches in the probe log, where a text is the message and the receiving object's
// name, as in "OnTriggerEnter2D:Zone".
int CountOf(const std::string& text)
{
    const std::vector<std::string> texts = Collision2DProbe::Texts();
    return int(std::count(texts.begin(), texts.end(), text));
}

// Static means no rigid body of its own, so the collider hangs on the shared ground body.
// Kinematic means a body made for that one object.
enum class Kind
{
    Static,
    Kinematic
};

class TriggerOverlaps2DTest : public Physics2DTest
{
  protected:
    // A unit box collider with a probe, on the ground body or on a kinematic body of its own.
    BoxCollider2D* Box(const std::string& name, Kind kind, bool trigger, const Vector3f& position)
    {
        Norvo::GameObject* gameObject = nullptr;
        if (kind == Kind::Kinematic)
        {
            // The body comes before the collider, so that the box is built on it and not on the
            // ground. The probe is added last, on the same object, and logs what that side
            // receives.
            Rigidbody2D* body = MakeBody(name.c_str(), position);
            body->SetIsKinematic(true);
            gameObject = body->GetGameObject();
        }
        else
            gameObject = MakeObject(name.c_str(), position);
        BoxCollider2D* box = Add<BoxCollider2D>(*gameObject);
        box->SetIsTrigger(trigger);
        Add<Collision2DProbe>(*gameObject);
        return box;
    }

    // A kinematic trigger overlapping a static collider by half a unit.
    void TriggerOverStatic()
    {
        // Zone covers x -0.5 to 0.5 and Wall 0 to 1. No step runs here, so a test can still change
        // layers or types before the pair is first looked for.
        m_Zone = Box("Zone", Kind::Kinematic, true, Vector3f(0.0f, 0.0f, 0.0f));
        m_Wall = Box("Wall", Kind::Static, false, Vector3f(0.5f, 0.0f, 0.0f));
        m_Mover = m_Zone->GetAttachedRigidbody();
    }

    // Filled by TriggerOverStatic or by the test itself. A test that destroys the wall clears its
    // pointer, as nothing else does.
    BoxCollider2D* m_Zone = nullptr;
    BoxCollider2D* m_Wall = nullptr;
    Rigidbody2D* m_Mover = nullptr;
};

// One row of the pairing table: what each side is, and whether the two are expected to exchange
// trigger messages.
struct PairCase
{
    Kind kindA;
    bool triggerA;
    Kind kindB;
    bool triggerB;
    bool meet;
};
} // namespace

TEST_F(TriggerOverlaps2DTest, PairsWithoutADynamicBodyMeetOnlyThroughATriggerOnTwoBodies)
{
    // A pair meets when at least one side is a trigger and the two sit on different bodies. The
    // last row has a trigger but fails on the second condition, because both colliders are on the
    // ground body.
    const PairCase cases[] = {
        {Kind::Kinematic, true, Kind::Static, false, true},    {Kind::Static, true, Kind::Kinematic, false, true},
        {Kind::Kinematic, true, Kind::Kinematic, false, true}, {Kind::Kinematic, true, Kind::Static, true, true},
        {Kind::Kinematic, false, Kind::Static, false, false},  {Kind::Kinematic, false, Kind::Kinematic, false, false},
        {Kind::Static, true, Kind::Static, false, false},
    };
    const int count = int(sizeof(cases) / sizeof(cases[0]));
    std::vector<BoxCollider2D*> first, second;
    for (int i = 0; i < count; ++i)
    {
        // Rows stand 10 units apart, so a box can only touch its own partner, which is half a unit
        // away.
        const float x = 10.0f * float(i);
        first.push_back(Box("A" + std::to_string(i), cases[i].kindA, cases[i].triggerA, Vector3f(x, 0.0f, 0.0f)));
        second.push_back(
            Box("B" + std::to_string(i), cases[i].kindB, cases[i].triggerB, Vector3f(x + 0.5f, 0.0f, 0.0f)));
    }
    // The first step brings the enter and the two after it a stay each, hence the 2 * meets below.
    // Both sides get their own copy.
    Steps(3);
    for (int i = 0; i < count; ++i)
    {
        const std::string a = ":A" + std::to_string(i), b = ":B" + std::to_string(i);
        const int meets = cases[i].meet ? 1 : 0;
        EXPECT_EQ(CountOf("OnTriggerEnter2D" + a), meets) << i;
        EXPECT_EQ(CountOf("OnTriggerEnter2D" + b), meets) << i;
        EXPECT_EQ(CountOf("OnTriggerStay2D" + a), 2 * meets) << i;
        EXPECT_EQ(CountOf("OnTriggerStay2D" + b), 2 * meets) << i;
    }
    for (const Collision2DProbe::Received& received : Collision2DProbe::Log())
    {
        // The message names the other collider, not the receiver's own: A0 has to be told about
        // B0.
        if (received.text == "OnTriggerEnter2D:A0")
        {
            EXPECT_EQ(received.other, second[0]);
        }
    }

    // Apart again: one exit to each side of the pairs that met, and nothing after.
    Collision2DProbe::Log().clear();
    for (int i = 0; i < count; ++i)
    {
        // Moves whichever side has a body, A if it is kinematic and otherwise B. In the static
        // pair neither has one, so the null check skips it. Raising one side to y 20 is enough to
        // part the boxes.
        BoxCollider2D* moving = cases[i].kindA == Kind::Kinematic ? first[i] : second[i];
        if (Rigidbody2D* body = moving->GetAttachedRigidbody())
            body->SetPosition(Vector2f(10.0f * float(i), 20.0f));
    }
    Steps(3);
    for (int i = 0; i < count; ++i)
    {
        const int meets = cases[i].meet ? 1 : 0;
        EXPECT_EQ(CountOf("OnTriggerExit2D:A" + std::to_string(i)), meets) << i;
        EXPECT_EQ(CountOf("OnTriggerExit2D:B" + std::to_string(i)), meets) << i;
    }
    // Four rows meet and each sends one exit to two sides, so 8 entries in all. Checking the size
    // of the whole log also catches a stray enter or stay, and the pair count shows that ended
    // pairs are dropped.
    EXPECT_EQ(Collision2DProbe::Log().size(), size_t(2 * 4));
    EXPECT_EQ(GetTriggerOverlaps2D()->GetPairCount(), 0u);
}

TEST_F(TriggerOverlaps2DTest, AKinematicTriggerSweepingPastAWallEntersStaysAndExitsInOrder)
{
    m_Zone = Box("Zone", Kind::Kinematic, true, Vector3f(-3.0f, 0.0f, 0.0f));
    m_Wall = Box("Wall", Kind::Static, false, Vector3f(0.0f, 0.0f, 0.0f));
    m_Zone->GetAttachedRigidbody()->SetVelocity(Vector2f(5.0f, 0.0f));
    // 6 units at 0.1 per step: overlapping over x in (-1, 1), some 20 steps.
    Steps(60);
    std::vector<std::string> zone;
    for (const Collision2DProbe::Received& received : Collision2DProbe::Log())
        if (received.text.find(":Zone") != std::string::npos)
            zone.push_back(received.text);
    // Three entries are the least that can hold an enter, a stay and an exit. The first and last
    // are then compared by position, as the counts alone would not show the order.
    ASSERT_GE(zone.size(), 3u);
    EXPECT_EQ(zone.front(), "OnTriggerEnter2D:Zone");
    EXPECT_EQ(zone.back(), "OnTriggerExit2D:Zone");
    EXPECT_EQ(CountOf("OnTriggerEnter2D:Zone"), 1);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Zone"), 1);
    // Unit boxes overlap while their centres are less than 1 apart, so 2 units at 0.1 per step
    // give about 20 steps. The first is the enter, leaving 19 stays; the margin of 2 absorbs
    // rounding at both edges.
    EXPECT_NEAR(CountOf("OnTriggerStay2D:Zone"), 19, 2);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Wall"), 1);
}

TEST_F(TriggerOverlaps2DTest, TheLayerMatrixKeepsNewPairsApartAndALayerChangeEndsAnOverlap)
{
    const int kApart = 9;
    m_Settings->IgnoreLayerCollision(0, kApart, true);
    TriggerOverStatic();
    // Changed before the first step, so the pair is kept from starting rather than ended.
    m_Zone->GetGameObject()->SetLayer(kApart);
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());

    // Nothing has moved, yet the pair must now be found: the layer change alone has to make the
    // collider be looked at again.
    m_Zone->GetGameObject()->SetLayer(0);
    Steps(2);
    EXPECT_EQ(CountOf("OnTriggerEnter2D:Zone"), 1);

    // The matrix alone does not end a running overlap (Box2D does not refilter it either); the layer
    // change that makes the collider ask again does, with an exit as for any pair.
    Collision2DProbe::Log().clear();
    m_Settings->IgnoreLayerCollision(0, 0, true);
    Steps(1);
    EXPECT_EQ(CountOf("OnTriggerStay2D:Zone"), 1);
    // Layer 0 may meet itself again before the wall changes layer, so the exit below can only come
    // from the pair of layers 0 and 9, still ignored since the start.
    m_Settings->IgnoreLayerCollision(0, 0, false);
    Collision2DProbe::Log().clear();
    m_Wall->GetGameObject()->SetLayer(kApart);
    Steps(1);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Zone"), 1);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Wall"), 1);
}

TEST_F(TriggerOverlaps2DTest, MovingTheStaticSideKeepsTheOverlapGoing)
{
    TriggerOverStatic();
    Steps(2);
    Collision2DProbe::Log().clear();
    // The transform change rebuilds the wall's fixtures.
    TransformOf(*m_Wall->GetGameObject())->SetPosition(Vector3f(0.6f, 0.0f, 0.0f));
    Steps(2);
    // At x 0.6 the boxes still overlap by 0.4. The running pair has to survive the new fixtures,
    // or these would be an exit and a fresh enter instead of two stays.
    EXPECT_EQ(CountOf("OnTriggerStay2D:Zone"), 2);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Zone"), 0);
    EXPECT_EQ(CountOf("OnTriggerEnter2D:Zone"), 0);

    Collision2DProbe::Log().clear();
    // Now 5 units away, so the same kind of rebuild does end the pair, with an exit to both sides.
    TransformOf(*m_Wall->GetGameObject())->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Steps(2);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Zone"), 1);
    EXPECT_EQ(CountOf("OnTriggerExit2D:Wall"), 1);
}

TEST_F(TriggerOverlaps2DTest, DisablingOrDestroyingASideMidOverlapSendsNoExit)
{
    TriggerOverStatic();
    Steps(2);
    Collision2DProbe::Log().clear();
    // Disabling drops the pair silently. That it is forgotten, not just paused, shows when
    // enabling brings a new enter and not a stay.
    m_Zone->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());
    m_Zone->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(CountOf("OnTriggerEnter2D:Zone"), 1);

    Collision2DProbe::Log().clear();
    // The surviving side hears nothing either, and the pair must be gone from the count, so that
    // no entry is left pointing at the destroyed collider.
    DestroyObjectWithChecks(m_Wall);
    m_Wall = nullptr;
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());
    EXPECT_EQ(GetTriggerOverlaps2D()->GetPairCount(), 0u);

    // The body goes: the trigger falls back to the ground body, where two static colliders never meet.
    Box("Ledge", Kind::Static, false, Vector3f(-0.5f, 0.0f, 0.0f));
    Steps(1);
    // Proves that the new pair is running before its body is taken away; without it the empty log
    // below would prove nothing.
    ASSERT_EQ(CountOf("OnTriggerEnter2D:Ledge"), 1);
    Collision2DProbe::Log().clear();
    // Destroys only the rigid body component. Zone's collider lives on and still overlaps Ledge,
    // but now both are on one body.
    DestroyObjectWithChecks(m_Mover);
    Steps(2);
    EXPECT_TRUE(Collision2DProbe::Texts().empty());
    EXPECT_EQ(GetTriggerOverlaps2D()->GetPairCount(), 0u);
}

TEST_F(TriggerOverlaps2DTest, AKinematicTriggerIsFoundAfterOtherKinematicBodiesWentAndItsOwnTypeFlipped)
{
    TriggerOverStatic();
    Rigidbody2D* passer = MakeBody("Passer", Vector3f(20.0f, 0.0f, 0.0f));
    passer->SetIsKinematic(true);
    // Setting the same value twice and then deactivating the passer must not disturb how the
    // zone's own body is found. The passer is 20 units away, so it plays no part in the overlap
    // itself.
    passer->SetIsKinematic(true);
    passer->GetGameObject()->SetActive(false);
    m_Mover->SetGravityScale(0.0f);
    // The zone's body turns dynamic and kinematic again with no step in between. Afterwards it has
    // to be treated as kinematic once more, with exactly one enter.
    m_Mover->SetIsKinematic(false);
    m_Mover->SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(CountOf("OnTriggerEnter2D:Zone"), 1);
}
