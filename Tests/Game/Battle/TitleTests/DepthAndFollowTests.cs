using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    [TestFixture]
    public class DepthShadeTests : TitleFixture
    {
        Transform view;

        [SetUp]
        public void MakeCamera() { view = Make("Camera").transform; }

        DepthShade MakeShade(float y)
        {
            sp2dSprite sprite = MakeSprite("Shaded " + y);
            sprite.SetColor(new Color(1f, 1f, 1f, 0.5f));
            sprite.transform.position = new Vector3(0f, y, 0f);
            DepthShade shade = sprite.gameObject.AddComponent<DepthShade>();
            shade.cameraTransform = view;
            return shade;
        }

        // Units below the camera and the grey they give; alpha stays.
        [TestCase(0f, 1f)]
        [TestCase(-20f, 1f)]
        [TestCase(-85f, 0.8f)]
        [TestCase(-150f, 0.6f)]
        [TestCase(-400f, 0.6f)]
        public void TheGreyFallsWithTheHeightBelowTheCamera(float y, float grey)
        {
            DepthShade shade = MakeShade(y);
            Step(1);
            Color c = shade.sprite.GetColor();
            Assert.AreEqual(grey, c.r, 1e-4f);
            Assert.AreEqual(grey, c.b, 1e-4f);
            Assert.AreEqual(0.5f, c.a, 1e-6f);
        }

        [Test]
        public void OnlyARaisedOrLoweredCameraReshades()
        {
            DepthShade near = MakeShade(-20f), far = MakeShade(-85f);
            Step(2);
            view.position = new Vector3(300f, 0f, 0f);
            Step(2);
            Assert.AreEqual(1f, near.sprite.GetColor().r, 1e-4f, "sideways: no change");
            view.position = new Vector3(300f, 10f, 0f);
            Step(2);
            // 30 and 95 below now.
            Assert.AreEqual(1f - 0.4f * 10f / 130f, near.sprite.GetColor().r, 1e-4f);
            Assert.AreEqual(1f - 0.4f * 75f / 130f, far.sprite.GetColor().r, 1e-4f);
        }

        [Test]
        public void ADeactivatedShadeStopsWatchingAndResumesWhenActive()
        {
            DepthShade shade = MakeShade(-20f);
            Step(2);
            shade.gameObject.SetActive(false);
            view.position = new Vector3(0f, 65f, 0f);
            Step(2);
            Assert.AreEqual(1f, shade.sprite.GetColor().r, 1e-4f);
            shade.gameObject.SetActive(true);
            Step(2);
            Assert.AreEqual(0.8f, shade.sprite.GetColor().r, 1e-4f);
        }

        [Test]
        public void ACameraDestroyedUnderTheWatchLeavesTheShadeAsItWas()
        {
            DepthShade shade = MakeShade(-85f);
            Step(2);
            Assert.IsTrue(shade.IsWatching());
            Object.DestroyImmediate(view.gameObject);
            LogCapture.Start();
            Step(2);
            StringAssert.DoesNotContain("Exception", LogCapture.Stop());
            Assert.AreEqual(0.8f, shade.sprite.GetColor().r, 1e-4f);
        }
    }

    // A member behind a leader on the x axis, walking at 130 units a second.
    [TestFixture]
    public class PartyFollowerTests : TitleFixture
    {
        const float kWalkSpeed = 130f;
        Transform leader;
        PartyFollower follower;

        [SetUp]
        public void MakeParty()
        {
            leader = Make("Leader").transform;
            BattleCharacter member = BuildCharacter<BattleCharacter>("Member", false, 30);
            member.movement = member.gameObject.AddComponent<MovementControls>();
            member.movement.walkSpeed = kWalkSpeed;
            follower = member.gameObject.AddComponent<PartyFollower>();
            follower.leader = leader;
        }

        // Level with the leader once the follow offset is added, so the direction is exactly right.
        void PlaceBehind(float distance) { follower.transform.position = new Vector3(-distance, PartyFollower.followOffset.y, 0f); }

        [Test]
        public void AMemberStartsBeyondTheStartDistanceAndStopsWithinTheStopDistance()
        {
            PlaceBehind(50f);
            Step(10);
            Assert.IsFalse(follower.following);
            Assert.AreEqual(-50f, follower.transform.position.x, 1e-4f);
            PlaceBehind(61f);
            Step(1);
            Assert.IsTrue(follower.following);
            Assert.AreEqual(-61f + kWalkSpeed * kFrame, follower.transform.position.x, 1e-3f);
            Step(8); // 21 units on: within 40 after about 4.9 frames
            Assert.IsFalse(follower.following);
            Assert.That(Vector3.Distance(follower.transform.position, leader.position), Is.InRange(35f, 40f));
        }

        [Test]
        public void TheDirectionComesOnTheFirstFollowingFrameThenEveryHalfSecond()
        {
            PlaceBehind(200f);
            Step(1);
            Assert.AreEqual(Vector3.right, follower.moveDirection, "at once");
            Assert.AreEqual(Direction.Right, follower.character.facingSource.direction);
            leader.position = new Vector3(0f, 300f, 0f);
            Step(13); // 0.433 s: the old direction still
            Assert.AreEqual(Vector3.right, follower.moveDirection);
            Step(2);
            Assert.Greater(follower.moveDirection.y, 0.5f, "renewed after 0.5 s");
            Assert.AreEqual(Direction.Up, follower.character.facingSource.direction);
        }
    }
}
