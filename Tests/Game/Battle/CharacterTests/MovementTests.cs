using System.Collections;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class MovementTests : CharacterFixture
    {
        MovementControls movement;
        CharacterFacing facing;
        AudioClip footsteps;

        [SetUp]
        public void MakeWalker()
        {
            GameObject root = Make("Walker");
            root.SetActive(false);
            facing = root.AddComponent<CharacterFacing>();
            movement = root.AddComponent<MovementControls>();
            footsteps = NewClip("Footsteps");
            movement.footstepSound = footsteps;
            root.SetActive(true);
        }

        [Test]
        public void TravelTimeIgnoresDepth()
        {
            Assert.AreEqual(2f, movement.GetTravelTime(new Vector3(156f, 208f, 50f)), 1e-5f);
        }

        [Test]
        public void AWalkArrivesAtItsTargetFacingItAndStopsItsFootsteps()
        {
            controller.StartCoroutine(movement.MoveTo(new Vector3(-65f, 0f, 0f)));
            Frames.Run(1);
            Assert.AreEqual(Direction.Left, facing.GetDirection());
            Assert.AreEqual(1, SourcesPlaying(footsteps));
            Frames.Run(20);
            Assert.AreEqual(new Vector3(-65f, 0f, 0f), movement.transform.position);
            Assert.IsFalse(movement.IsWalking());
            Assert.AreEqual(0, SourcesPlaying(footsteps));
        }

        [Test]
        public void ASecondMoveToStopsTheFirstWhereItIs()
        {
            bool firstEnded = false;
            controller.StartCoroutine(Track(movement.MoveTo(new Vector3(1300f, 0f, 0f)), () => firstEnded = true));
            Frames.Run(10);
            Vector3 reached = movement.transform.position;
            Assert.Greater(reached.x, 0f);
            controller.StartCoroutine(movement.MoveTo(new Vector3(reached.x, 130f, 0f)));
            Frames.Run(1);
            Assert.IsTrue(firstEnded, "the first MoveTo ends with its walk");
            Assert.AreEqual(reached.x, movement.transform.position.x, 1e-3f, "the new walk starts from there");
            Assert.AreEqual(Direction.Right, facing.GetDirection(), "without an up-walk clip it turns sideways");
            Assert.AreEqual(1, SourcesPlaying(footsteps), "one footstep loop at a time");
            Frames.Run(40);
            Assert.AreEqual(new Vector3(reached.x, 130f, 0f), movement.transform.position);
            Assert.AreEqual(0, SourcesPlaying(footsteps));
        }

        [Test]
        public void StepForwardBackwardsTurnsAround()
        {
            controller.StartCoroutine(movement.StepForward(-26f));
            Frames.Run(10);
            Assert.AreEqual(new Vector3(-26f, 0f, 0f), movement.transform.position);
            Assert.AreEqual(Direction.Left, facing.GetDirection());
        }

        [Test]
        public void MoveOverTakesItsDuration()
        {
            controller.StartCoroutine(movement.MoveOver(new Vector3(0f, 90f, 0f), 1f));
            Frames.Run(15, 1f / 30f);
            Assert.AreEqual(45f, movement.transform.position.y, 4f, "about half way after half the time");
            Frames.Run(20, 1f / 30f);
            Assert.AreEqual(90f, movement.transform.position.y);
        }

        static IEnumerator Track(IEnumerator sequence, System.Action ended)
        {
            while (sequence.MoveNext())
                yield return sequence.Current;
            ended();
        }
    }
}
