using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Occlusion areas and portals seen from scripts: stored values, no occlusion data bound.
    [TestFixture]
    public class OcclusionTests : SceneFixture
    {
        [Test]
        public void AnAreaKeepsTheBoxAScriptGivesIt()
        {
            OcclusionArea area = Make("Area").AddComponent<OcclusionArea>();
            Assert.AreEqual(new Vector3(1f, 1f, 1f), area.size);
            Assert.AreEqual(new Vector3(0f, 0f, 0f), area.center);
            area.center = new Vector3(1f, 2f, 3f);
            area.size = new Vector3(4f, 5f, 6f);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), area.center);
            Assert.AreEqual(new Vector3(4f, 5f, 6f), area.size);
        }

        [Test]
        public void APortalKeepsItsFlagEvenWhileItsGameObjectIsInactive()
        {
            GameObject door = Make("Door");
            OcclusionPortal portal = door.AddComponent<OcclusionPortal>();
            Assert.IsTrue(portal.open);
            portal.open = false;
            door.SetActive(false);
            Assert.IsFalse(portal.open);
        }

        [Test]
        public void ADestroyedPortalRaises()
        {
            OcclusionPortal portal = Make("Door").AddComponent<OcclusionPortal>();
            Object.DestroyImmediate(portal);
            Assert.Throws<System.NullReferenceException>(() => { bool value = portal.open; });
        }
    }
}
