using NUnit.Framework;
using NorvoEngine;
using World;

namespace NorvoTests
{
    // A part of the scene hidden whole by an opaque panel in front of it is not drawn while the panel holds
    // it, and is drawn again in the frame the panel no longer does.
    [TestFixture]
    public class HiddenWhileCoveredTests : SceneFixture
    {
        // A flat rectangle of the size given, centred on its object.
        Renderer MakeRectangle(string name, float width, float height, Vector3 at)
        {
            GameObject holder = Make(name);
            holder.transform.position = at;
            var mesh = new Mesh();
            float x = width * 0.5f, y = height * 0.5f;
            mesh.vertices = new[] {new Vector3(-x, -y, 0), new Vector3(x, -y, 0), new Vector3(-x, y, 0),
                                   new Vector3(x, y, 0)};
            mesh.triangles = new[] {0, 2, 1, 1, 2, 3};
            holder.AddComponent<MeshFilter>().sharedMesh = mesh;
            return (Renderer)holder.AddComponent("MeshRenderer");
        }

        // The title's chooser page middle (576 x 384) behind the chooser's panel (640 x 420), further back.
        Renderer page, panel;
        HiddenWhileCovered hidden;

        [SetUp]
        public void MakePageAndPanel()
        {
            page = MakeRectangle("Page Middle", 576, 384, new Vector3(960, 0, 10));
            panel = MakeRectangle("Panel", 640, 420, new Vector3(960, 0, -40));
            hidden = page.gameObject.AddComponent<HiddenWhileCovered>();
            hidden.cover = panel;
        }

        [Test]
        public void ItIsDrawnOnlyWhileThePanelHoldsItWhole()
        {
            // Where the panel stands and how large it is: each a frame of its own.
            var cases = new[] {
                new {scale = 1f, offset = Vector3.zero, covered = true, why = "open over it"},
                new {scale = 0.95f, offset = Vector3.zero, covered = true, why = "a little smaller, still over it"},
                new {scale = 0.9f, offset = Vector3.zero, covered = false, why = "shrinking away: its top shows"},
                new {scale = 1f, offset = new Vector3(40, 0, 0), covered = false, why = "moved: its left shows"},
                new {scale = 1f, offset = new Vector3(0, -20, 0), covered = false, why = "moved down: its top shows"},
                new {scale = 1f, offset = new Vector3(0, 10, 0), covered = true, why = "back over it"},
            };
            foreach (var c in cases)
            {
                panel.transform.localScale = new Vector3(c.scale, c.scale, 1);
                panel.transform.position = new Vector3(960, 0, -40) + c.offset;
                Frames.Run(1);
                Assert.AreEqual(!c.covered, page.enabled, c.why);
            }
        }

        [Test]
        public void APanelNotShownHidesNothing()
        {
            Frames.Run(1);
            Assert.IsFalse(page.enabled, "open over it");

            panel.enabled = false;
            Frames.Run(1);
            Assert.IsTrue(page.enabled, "the panel's renderer off");

            panel.enabled = true;
            panel.gameObject.SetActive(false);
            Frames.Run(1);
            Assert.IsTrue(page.enabled, "the panel closed");

            panel.gameObject.SetActive(true);
            Frames.Run(1);
            Assert.IsFalse(page.enabled, "open again");

            hidden.cover = null;
            Frames.Run(1);
            Assert.IsTrue(page.enabled, "no cover");
        }

        [Test]
        public void SwitchedOffItLeavesThePageDrawn()
        {
            Frames.Run(1);
            Assert.IsFalse(page.enabled);
            hidden.enabled = false;
            Assert.IsTrue(page.enabled, "switched off");

            hidden.enabled = true;
            Frames.Run(1);
            Assert.IsFalse(page.enabled);
            page.gameObject.SetActive(false);
            page.gameObject.SetActive(true);
            Assert.IsTrue(page.enabled, "its object switched off and on");
        }
    }
}
