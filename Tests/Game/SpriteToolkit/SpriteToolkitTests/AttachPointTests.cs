using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Children that follow the attach points of a sprite's current definition.
    [TestFixture]
    public class AttachPointTests : ToolkitFixture
    {
        static sp2dSpriteDefinition.AttachPoint Point(string pointName, float x, float y, float angle)
        {
            var point = new sp2dSpriteDefinition.AttachPoint();
            point.name = pointName;
            point.position = new Vector3(x, y, 0);
            point.angle = angle;
            return point;
        }

        // Sprite 0 has points a and b, sprite 1 only a, sprite 2 none.
        sp2dSprite MakeSprite(out sp2dAttachPointUpdater updater)
        {
            sp2dSpriteCollectionData collection = MakeCollection("Points", 3);
            collection.definitions[0].attachPoints = new[] { Point("a", 1, 2, 30), Point("b", -1, 0, 0) };
            collection.definitions[1].attachPoints = new[] { Point("a", 3, 0, 10) };
            GameObject holder = Make("Holder");
            sp2dSprite sprite = sp2dSprite.AddComponent(holder, collection, 0);
            updater = holder.AddComponent<sp2dAttachPointUpdater>();
            return sprite;
        }

        [Test]
        public void AFreshUpdaterMakesOneChildPerPointInOrderAndPlacesThem()
        {
            sp2dAttachPointUpdater updater;
            MakeSprite(out updater);
            Assert.AreEqual(2, updater.attachPointTransforms.Count);
            Assert.AreEqual("a", updater.attachPointTransforms[0].name);
            Assert.AreEqual("b", updater.attachPointTransforms[1].name);
            Assert.AreSame(updater.transform, updater.attachPointTransforms[0].parent);
            AreNear(new Vector3(1, 2, 0), updater.attachPointTransforms[0].localPosition, 1e-5f, "a");
            Assert.AreEqual(30f, updater.attachPointTransforms[0].localEulerAngles.z, 1e-3f);
        }

        [Test]
        public void UnusedChildrenAreDeactivatedAndComeBack()
        {
            sp2dAttachPointUpdater updater;
            sp2dSprite sprite = MakeSprite(out updater);
            updater.deactivateUnused = true;
            GameObject b = updater.attachPointTransforms[1].gameObject;
            sprite.SetSpriteId(1);
            Assert.IsFalse(b.activeSelf);
            Assert.IsTrue(updater.attachPointTransforms[0].gameObject.activeSelf);
            AreNear(new Vector3(3, 0, 0), updater.attachPointTransforms[0].localPosition, 1e-5f, "a on sprite 1");
            sprite.SetSpriteId(0);
            Assert.IsTrue(b.activeSelf);
        }

        [Test]
        public void WithoutDeactivationUnusedChildrenStayActive()
        {
            sp2dAttachPointUpdater updater;
            sp2dSprite sprite = MakeSprite(out updater);
            sprite.SetSpriteId(2);
            Assert.IsTrue(updater.attachPointTransforms[1].gameObject.activeSelf);
            Assert.AreEqual(2, updater.attachPointTransforms.Count);
        }

        [Test]
        public void TwoChildrenOfThePointsNameAreBothPlaced()
        {
            sp2dAttachPointUpdater updater;
            sp2dSprite sprite = MakeSprite(out updater);
            GameObject second = Make("a", updater.transform);
            updater.attachPointTransforms.Add(second.transform);
            sprite.SetSpriteId(1);
            AreNear(new Vector3(3, 0, 0), second.transform.localPosition, 1e-5f, "the second a");
            AreNear(new Vector3(3, 0, 0), updater.attachPointTransforms[0].localPosition, 1e-5f, "the first a");
        }

        [TestCase(-2f, 1f, -30f, TestName = "AMirroredSpriteTurnsItsPointsTheOtherWay")]
        [TestCase(-2f, -1f, 30f, TestName = "ASpriteMirroredOnBothAxesKeepsTheAngle")]
        public void MirroredAngles(float sx, float sy, float expectedAngle)
        {
            sp2dAttachPointUpdater updater;
            sp2dSprite sprite = MakeSprite(out updater);
            sprite.SetScale(new Vector3(sx, sy, 1));
            Transform a = updater.attachPointTransforms[0];
            AreNear(new Vector3(sx, 2 * sy, 0), a.localPosition, 1e-5f, "scaled position");
            AreNear(new Vector3(sx, sy, 1), a.localScale, 1e-5f, "scale");
            Assert.AreEqual(Mathf.DeltaAngle(0, expectedAngle), Mathf.DeltaAngle(0, a.localEulerAngles.z), 1e-3f);
        }

        [Test]
        public void MoreThanThirtyTwoPointsGrowTheMarks()
        {
            sp2dSpriteCollectionData collection = MakeCollection("Many", 2);
            var points = new sp2dSpriteDefinition.AttachPoint[40];
            for (int i = 0; i < points.Length; ++i)
                points[i] = Point("p" + i, i, 0, 0);
            collection.definitions[1].attachPoints = points;
            GameObject holder = Make("Holder");
            sp2dSprite sprite = sp2dSprite.AddComponent(holder, collection, 0);
            sp2dAttachPointUpdater updater = holder.AddComponent<sp2dAttachPointUpdater>();
            updater.deactivateUnused = true;
            sprite.SetSpriteId(1);
            Assert.AreEqual(40, updater.attachPointTransforms.Count);
            sprite.SetSpriteId(0);
            Assert.IsFalse(updater.attachPointTransforms[39].gameObject.activeSelf);
        }

        [Test]
        public void ASpriteWithoutADefinitionIsSkipped()
        {
            GameObject holder = Make("Empty");
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            sp2dAttachPointUpdater updater = holder.AddComponent<sp2dAttachPointUpdater>();
            Assert.DoesNotThrow(() => updater.OnSpriteChanged(sprite));
            Assert.AreEqual(0, updater.attachPointTransforms.Count);
        }
    }
}
