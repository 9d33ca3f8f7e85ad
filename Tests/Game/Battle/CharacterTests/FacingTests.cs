using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class FacingTests : SceneFixture
    {
        CharacterFacing facing;
        CharacterAnimationController animation, part;
        int changes;

        [SetUp]
        public void MakeFacing()
        {
            GameObject root = Make("Walker");
            root.transform.position = new Vector3(100f, 50f, 0f);
            facing = root.AddComponent<CharacterFacing>();
            animation = Make("Body", root.transform).AddComponent<CharacterAnimationController>();
            part = Make("Cape", root.transform).AddComponent<CharacterAnimationController>();
            part.transform.localPosition = new Vector3(0f, 0f, 5f);
            facing.animationController = animation;
            facing.mirroredParts.Add(part);
            facing.mirrorOnTurn = true;
            changes = 0;
            facing.FacingChanged += () => ++changes;
        }

        [TestCase(110f, 50f, Direction.Right)]
        [TestCase(90f, 50f, Direction.Left)]
        [TestCase(100f, 70f, Direction.Up)]
        [TestCase(100f, 30f, Direction.Down)]
        [TestCase(110f, 60f, Direction.Right, TestName = "AnExactDiagonalTurnsSideways")]
        [TestCase(90f, 40f, Direction.Left)]
        [TestCase(100f, 50f, Direction.Right, TestName = "TheOwnPositionTurnsRight")]
        public void FaceTowardsPicksTheLongerAxis(float x, float y, Direction expected)
        {
            facing.SetFacing(Direction.Up == expected ? Direction.Down : Direction.Up);
            facing.FaceTowards(new Vector3(x, y, 0f));
            Assert.AreEqual(expected, facing.GetDirection());
        }

        [Test]
        public void TurningLeftTwiceRaisesOnceAndMirrorsThePartsOnce()
        {
            facing.SetFacing(Direction.Left);
            facing.SetFacing(Direction.Left);
            Assert.AreEqual(1, changes);
            Assert.AreEqual(new Vector3(-1f, 0f, 0f), facing.GetFacingVector());
            Assert.AreEqual(-5f, part.transform.localPosition.z);
            Assert.AreEqual(-1f, part.GetDepthSign());
            Assert.IsTrue(animation.IsFacingFlipped());
        }

        [Test]
        public void UpAndDownKeepTheMirroringOfTheLastSideways()
        {
            facing.SetFacing(Direction.Up);
            facing.SetFacing(Direction.Left);
            Assert.IsTrue(animation.IsFacingFlipped());
            facing.SetFacing(Direction.Up);
            Assert.IsTrue(animation.IsFacingFlipped(), "still mirrored until it turns right");
            facing.SetFacing(Direction.Right);
            Assert.IsFalse(animation.IsFacingFlipped());
        }

        [Test]
        public void TurningAroundTwiceRestoresDirectionAndMirroring()
        {
            facing.TurnAround();
            Assert.AreEqual(Direction.Left, facing.GetDirection());
            Assert.IsTrue(animation.IsFacingFlipped());
            facing.TurnAround();
            Assert.AreEqual(Direction.Right, facing.GetDirection());
            Assert.IsFalse(animation.IsFacingFlipped());
            Assert.AreEqual(5f, part.transform.localPosition.z);
            Assert.AreEqual(2, changes);
        }

        [Test]
        public void WithoutMirrorOnTurnNothingIsMirrored()
        {
            facing.mirrorOnTurn = false;
            facing.SetFacing(Direction.Left);
            Assert.IsFalse(animation.IsFacingFlipped());
            Assert.AreEqual(5f, part.transform.localPosition.z);
            Assert.AreEqual(1, changes);
        }
    }
}
