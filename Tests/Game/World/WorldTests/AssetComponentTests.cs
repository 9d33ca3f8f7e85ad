using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);
    }

    // The headless OpenGL ES device: materials know their shader's texture slots only with one.
    static class Graphics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Start();
    }

    // The sprite property driver's pushes, the texture variant choice and loading, and the component pool.
    [TestFixture]
    public class AssetComponentTests : SceneFixture
    {
        sp2dSpriteCollectionData collection;
        Material material;

        [SetUp]
        public void MakeCollection()
        {
            material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            var definition = new sp2dSpriteDefinition();
            definition.name = "square";
            definition.positions = new Vector3[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0),
                                                   new Vector3(-0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.bounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
            definition.untrimmedBounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
            definition.texelSize = new Vector2(1, 1);
            definition.material = material;
            collection = Make("Collection").AddComponent<sp2dSpriteCollectionData>();
            collection.definitions = new[] { definition };
            collection.materials = new[] { material };
        }

        [TearDown]
        public void DropMaterial() { Object.DestroyImmediate(material); }

        sp2dSprite MakeSprite(string name, Transform parent = null)
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = collection;
            holder.SetActive(true);
            return sprite;
        }

        [Test]
        public void TheDriverSetsBackAColourChangedElsewhereAndColoursOnlyDirectChildren()
        {
            sp2dSprite sprite = MakeSprite("Driven");
            sp2dSprite child = MakeSprite("Child", sprite.transform);
            sp2dSprite grandchild = MakeSprite("Grandchild", child.transform);
            SpritePropertyDriver driver = sprite.gameObject.AddComponent<SpritePropertyDriver>();
            driver.color = new Color(1f, 0f, 0f, 1f);
            driver.childColor = new Color(0f, 1f, 0f, 1f);
            driver.scale = new Vector3(2f, 2f, 1f);
            Frames.Run(1);
            Assert.AreEqual(driver.color, sprite.GetColor());
            Assert.AreEqual(driver.scale, sprite.GetScale());
            Assert.AreEqual(driver.childColor, child.GetColor());
            Assert.AreEqual(Color.white, grandchild.GetColor());

            sprite.SetColor(Color.blue);
            Frames.Run(1);
            Assert.AreEqual(driver.color, sprite.GetColor(), "reset in the next frame");
            driver.color = Color.black;
            Frames.Run(1);
            Assert.AreEqual(Color.black, sprite.GetColor(), "a written field shows in the next frame");
            sp2dSprite late = MakeSprite("Late child", sprite.transform);
            Frames.Run(1);
            Assert.AreEqual(driver.childColor, late.GetColor(), "a child added later");
            Assert.AreSame(sprite, driver.GetSprite());
        }

        [Test]
        public void TheDriverPushesNineSliceSizeClipRectAndTint()
        {
            GameObject holder = Make("Panel");
            holder.SetActive(false);
            sp2dNineSliceSprite panel = holder.AddComponent<sp2dNineSliceSprite>();
            panel.collection = collection;
            panel.dimensions = new Vector2(80f, 40f);
            ColorTint tint = holder.AddComponent<ColorTint>();
            SpritePropertyDriver driver = holder.AddComponent<SpritePropertyDriver>();
            driver.tintColor = new Color(1f, 1f, 1f, 0.5f);
            holder.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(new Vector2(80f, 40f), driver.dimensions, "read back at start");
            Assert.AreEqual(driver.tintColor, tint.GetColor());
            driver.dimensions = new Vector2(120f, 30f);
            Frames.Run(1);
            Assert.AreEqual(new Vector2(120f, 30f), panel.dimensions);

            GameObject clippedHolder = Make("Clipped");
            clippedHolder.SetActive(false);
            sp2dCroppedSprite clipped = clippedHolder.AddComponent<sp2dCroppedSprite>();
            clipped.collection = collection;
            SpritePropertyDriver clipDriver = clippedHolder.AddComponent<SpritePropertyDriver>();
            clippedHolder.SetActive(true);
            Frames.Run(1);
            clipDriver.clipRect = new Rect(0.25f, 0f, 0.5f, 1f);
            Frames.Run(1);
            Assert.AreEqual(new Vector2(0.25f, 0f), clipped.ClipBottomLeft);
            Assert.AreEqual(new Vector2(0.75f, 1f), clipped.ClipTopRight);
        }

        // Pixels on the screen and the texture scale they give.
        [TestCase(480 * 320, 1)]
        [TestCase(593919, 1)]
        [TestCase(593920, 2)]
        [TestCase(1024 * 768, 2)]
        [TestCase(3145727, 2)]
        [TestCase(2048 * 1536, 4)]
        public void TheTextureScaleFollowsThePixelCount(int pixels, int scale)
        {
            Assert.AreEqual(scale, TextureVariantLoader.TextureScaleFor(pixels));
        }

        [Test]
        public void AMissingVariantKeepsTheCurrentTextureAndTheLoaderStillGoes()
        {
            if (!Graphics.Start())
                Assert.Ignore("no OpenGL ES context on this machine");
            int width = Screen.width, height = Screen.height;
            Window.SetScreenSize(1024, 768);
            try
            {
                Assert.AreEqual(2, TextureVariantLoader.GetTextureScale());
                var texture = new Texture2D(2, 2);
                texture.name = "no_such_backdrop";
                var shared = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
                shared.mainTexture = texture;
                GameObject holder = Make("Backdrop");
                holder.AddComponent<MeshFilter>();
                var drawn = (Renderer)holder.AddComponent("MeshRenderer");
                drawn.sharedMaterial = shared;
                holder.SetActive(false);
                TextureVariantLoader loader = holder.AddComponent<TextureVariantLoader>();
                LogCapture.Start();
                holder.SetActive(true);
                Frames.Run(1);
                StringAssert.Contains("could not load a variant of no_such_backdrop", LogCapture.Stop());
                Assert.AreSame(texture, shared.mainTexture);
                Assert.IsTrue(texture, "not unloaded");
                Assert.IsFalse(loader);
                Object.DestroyImmediate(shared);
                Object.DestroyImmediate(texture);
            }
            finally
            {
                Window.SetScreenSize(width, height);
            }
        }

        [Test]
        public void ThePoolHandsOutItsInstancesLastFirstThenMakesNewOnes()
        {
            GameObject prefab = Make("Prefab");
            prefab.AddComponent<ColorTint>();
            Transform parent = Make("Parent").transform;
            var pool = new ComponentPool<ColorTint>(prefab, 3, parent);
            Assert.AreEqual(3, parent.childCount);
            ColorTint[] made = pool.items.ToArray();
            foreach (ColorTint item in made)
                Assert.IsFalse(item.gameObject.activeSelf);

            for (int i = 2; i >= 0; i--)
            {
                ColorTint taken = pool.Get();
                Assert.AreSame(made[i], taken);
                Assert.IsTrue(taken.gameObject.activeSelf);
            }
            ColorTint fourth = pool.Get();
            Assert.IsTrue(fourth);
            Assert.IsNull(fourth.transform.parent);
            CollectionAssert.DoesNotContain(made, fourth);
            Object.DestroyImmediate(fourth.gameObject);

            pool.Release(made[0]);
            Assert.IsFalse(made[0].gameObject.activeSelf);
            Assert.AreSame(made[0], pool.Get(false));
            Assert.IsFalse(made[0].gameObject.activeSelf);
        }
    }
}
