using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    // Footage layers from the factories' prefabs, drawing images and sprites from the resources with the
    // timeline shaders of the data's shader list.
    [TestFixture]
    public class LayerContentTests : TimelineFixture
    {
        public class SpriteAnimation : CompositeAnimation
        {
            protected override TimelineLayer CreateFootageLayer() { return CompObjectFactory.CreateSpecialImageLayer(); }
        }

        static bool registered;

        [SetUp]
        public void RegisterPrefabsAndImages()
        {
            if (registered)
                return;
            var texture = new Texture2D(4, 2);
            texture.name = "crest";
            ResourceEntries.Add("timelinecontent/crest", texture);
            Sprite sprite = Sprite.Create(texture, new Rect(0, 0, 4, 2), new Vector2(0.5f, 0.5f), 2);
            ResourceEntries.Add("timelinecontent/badge", sprite);
            ResourceEntries.Add(CompObjectFactory.kImageLayerPrefab.ToLowerInvariant(), Prefab<ImageLayer>("MeshRenderer"));
            ResourceEntries.Add(CompObjectFactory.kSpecialImageLayerPrefab.ToLowerInvariant(),
                                Prefab<SpriteLayer>("SpriteRenderer"));
            registered = true;
        }

        static GameObject Prefab<L>(string rendererClass) where L : ImageLayer
        {
            var prefab = new GameObject("Layer Prefab " + rendererClass);
            prefab.SetActive(false);
            var layer = prefab.AddComponent<L>();
            var content = new GameObject(CompObjectFactory.kContentName);
            content.transform.SetParent(prefab.transform, false);
            if (rendererClass == "MeshRenderer")
                content.AddComponent<MeshFilter>();
            content.AddComponent(rendererClass);
            layer.content = content.transform;
            return prefab;
        }

        A Build<A>(string layers) where A : CompositeAnimation
        {
            GameObject holder = Make("Content Animation");
            holder.SetActive(false);
            var animation = holder.AddComponent<A>();
            animation.timelineAsset = LoadText(T.Document(0.04f, 2, layers));
            animation.resourcePath = "TimelineContent/";
            animation.playOnStart = false;
            holder.SetActive(true);
            return animation;
        }

        [Test]
        public void AnImageLayerDrawsItsTextureWithTheShaderOfItsBlendMode()
        {
            var animation = Build<CompositeAnimation>(T.Footage(1, "Plain", T.Moving(2), source: "crest.png") +
                                                      T.Footage(2, "Glow", T.Moving(2), source: "crest.png", blend: "Add"));
            var plain = (ImageLayer)animation.GetLayerObjectByName("Plain");
            Material material = plain.content.GetComponent<Renderer>().sharedMaterial;
            Assert.IsNotNull(material);
            // Without a device the shaders are not parsed yet, so they are told apart by identity.
            Assert.IsNotNull(Shader.Find("Timeline/Alpha Blended"));
            Assert.AreSame(Shader.Find("Timeline/Alpha Blended"), material.shader);
            Assert.AreEqual("crest", material.name);
            Assert.AreEqual(new Vector3(64, 32, 1), plain.content.localScale);
            Assert.IsNotNull(plain.content.GetComponent<LayerOwnerLink>());
            Assert.IsFalse(plain.content.GetComponent<LayerOwnerLink>().enabled);
            var glow = (ImageLayer)animation.GetLayerObjectByName("Glow");
            Assert.AreSame(Shader.Find("Timeline/Additive"), glow.content.GetComponent<Renderer>().sharedMaterial.shader);
        }

        [Test]
        public void ASpriteLayerSizesItsSpriteToTheLayer()
        {
            var animation = Build<SpriteAnimation>(T.Footage(1, "Badge", T.Moving(2), source: "badge.png"));
            var layer = (SpriteLayer)animation.LayerObjects[0];
            var drawn = layer.content.GetComponent<SpriteRenderer>();
            Assert.IsNotNull(drawn.sprite);
            AreNear(new Vector3(32, 32, 1), layer.content.localScale, "64 x 32 over a 2 x 1 sprite");
            layer.SetColor(new Color(0, 1, 0, 0.5f));
            Assert.AreEqual(new Color(0, 1, 0, 1), drawn.color, "the alpha is the content's own");
        }

        [Test]
        public void AMissingImageIsReportedAndTheLayerStaysEmpty()
        {
            LogCapture.Start();
            var animation = Build<CompositeAnimation>(T.Footage(1, "Lost", T.Moving(2), source: "lost.png"));
            StringAssert.Contains("TimelineContent/lost", LogCapture.Stop());
            Assert.IsNull(animation.LayerObjects[0].content.GetComponent<Renderer>().sharedMaterial);
        }

        [Test]
        public void RebuildsLeaveNoMaterialsBehind()
        {
            var animation = Build<CompositeAnimation>(T.Footage(1, "Plain", T.Moving(2), source: "crest.png") +
                                                      T.Footage(2, "Glow", T.Moving(2), source: "crest.png", blend: "Add"));
            TextAsset text = LoadText(T.Document(0.04f, 2, T.Footage(1, "Plain", T.Moving(2), source: "crest.png")));
            animation.timelineAsset = text;
            animation.Rebuild();
            int once = Resources.FindObjectsOfTypeAll<Material>().Length;
            for (int i = 0; i < 49; ++i)
                animation.Rebuild();
            Assert.AreEqual(once, Resources.FindObjectsOfTypeAll<Material>().Length);
        }
    }
}
