using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // The chapter map's milestone board, the offset follower and the two draw-order copies.
    [TestFixture]
    public class MapDisplayTests : WorldSaveFixture
    {
        [Test]
        public void WithOnlyMilestoneThreeSetExactlyItsObjectShows()
        {
            GameProgress.GetInstance().SetMilestone(3, false);
            GameObject holder = Make("Board");
            holder.SetActive(false);
            MilestoneDisplay board = holder.AddComponent<MilestoneDisplay>();
            var shown = new GameObject[8];
            for (int n = 1; n <= 7; ++n)
                shown[n] = Make("Milestone " + n, holder.transform);
            board.milestoneObject1 = shown[1];
            board.milestoneObject2 = shown[2];
            board.milestoneObject3 = shown[3];
            board.milestoneObject4 = shown[4];
            board.milestoneObject5 = shown[5];
            board.milestoneObject6 = shown[6];
            board.milestoneObject7 = shown[7];
            holder.SetActive(true);
            for (int n = 1; n <= 7; ++n)
                Assert.AreEqual(n == 3, shown[n].activeSelf, "milestone " + n);
            GameProgress.GetInstance().SetMilestone(6, false);
            board.Refresh();
            Assert.IsTrue(shown[6].activeSelf);
        }

        [Test]
        public void AWorldSpaceFollowerMovesWithItsTargetAndKeepsItsDepth()
        {
            Transform target = Make("Target").transform;
            target.position = new Vector3(1f, 2f, 3f);
            GameObject holder = Make("Follower");
            holder.transform.position = new Vector3(5f, 5f, -4f);
            TransformFollower follower = holder.AddComponent<TransformFollower>();
            follower.target = target;
            Frames.Run(1);
            target.position += new Vector3(10f, 5f, 3f);
            Frames.Run(1);
            Assert.AreEqual(new Vector3(15f, 10f, -4f), holder.transform.position);
        }

        [Test]
        public void ALocalSpaceFollowerTurnsWithItsTarget()
        {
            Transform target = Make("Target").transform;
            GameObject holder = Make("Follower");
            holder.transform.position = new Vector3(10f, 0f, 2f);
            TransformFollower follower = holder.AddComponent<TransformFollower>();
            follower.target = target;
            follower.useLocalSpace = true;
            Frames.Run(1);
            target.rotation = Quaternion.Euler(0f, 0f, 90f);
            follower.Follow();
            Vector3 at = holder.transform.position;
            Assert.AreEqual(0f, at.x, 1e-4f);
            Assert.AreEqual(10f, at.y, 1e-4f);
            Assert.AreEqual(2f, at.z, 1e-4f);
        }

        sp2dBaseSprite ReferenceAt(int order)
        {
            sp2dBaseSprite reference = Make("Reference").AddComponent<sp2dSprite>();
            reference.sortingOrder = order;
            return reference;
        }

        [Test]
        public void ASortingCopyTakesTheReferencesStoredOrder()
        {
            GameObject holder = Make("Copy");
            holder.SetActive(false);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            holder.AddComponent<SortingOrderCopy>().reference = ReferenceAt(7);
            holder.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(7, sprite.GetSortingOrder());
        }

        [Test]
        public void ParticlesDrawTheirOffsetAboveTheReference()
        {
            GameObject holder = Make("Sparks");
            holder.SetActive(false);
            holder.AddComponent<ParticleSystem>();
            holder.AddComponent<ParticleSystemRenderer>();
            ParticleSortingOrder sorting = holder.AddComponent<ParticleSortingOrder>();
            sorting.reference = ReferenceAt(7);
            sorting.orderOffset = 2;
            holder.SetActive(true);
            Frames.Run(1);
            Renderer drawn = holder.GetComponent<ParticleSystemRenderer>();
            Assert.AreEqual(9, drawn.sortingOrder); // the test host defines no sorting layers to check the name by
        }
    }
}
