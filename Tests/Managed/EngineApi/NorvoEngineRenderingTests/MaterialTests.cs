using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class MaterialTests
    {
        // Shaders are parsed for a device: without one a material has no passes.
        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        static Material SpriteMaterial()
        {
            Shader shader = Shader.FindBuiltin("Sprites-Default.shader");
            Assert.IsNotNull(shader, "the built-in sprite shader");
            Assert.AreEqual("Sprites/Default", shader.name);
            return new Material(shader);
        }

        [Test]
        public void PropertiesByNameAndByIdAgreeAndVectorsAreColours()
        {
            Material material = SpriteMaterial();
            int id = Shader.PropertyToID("_Color");
            Assert.AreEqual(id, Shader.PropertyToID("_Color"));
            Assert.IsTrue(material.HasProperty("_Color"));
            material.SetVector("_Color", new Vector4(0.1f, 0.2f, 0.3f, 0.4f));
            Assert.AreEqual(new Color(0.1f, 0.2f, 0.3f, 0.4f), material.GetColor(id));
            Assert.AreEqual(material.GetColor("_Color"), material.color);
            material.color = Color.red;
            Assert.AreEqual(new Vector4(1, 0, 0, 1), material.GetVector(id));

            material.SetInt("_Extra", 3);
            Assert.AreEqual(3.0f, material.GetFloat("_Extra"));
            material.SetFloat("_Extra", 2.9f);
            Assert.AreEqual(2, material.GetInt("_Extra"));
            material.SetFloat("_Extra", -2.9f);
            Assert.AreEqual(-2, material.GetInt("_Extra"));

            var matrix = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.identity, Vector3.one);
            material.SetMatrix("_Placement", matrix);
            Assert.AreEqual(matrix, material.GetMatrix("_Placement"));
        }

        [Test]
        public void TheMainTextureAndItsPlacementUseTheMainTextureName()
        {
            Material material = SpriteMaterial();
            var texture = new Texture2D(2, 2);
            material.mainTexture = texture;
            Assert.AreEqual(texture, material.GetTexture("_MainTex"));
            material.mainTextureOffset = new Vector2(0.25f, 0.5f);
            material.SetTextureScale("_MainTex", new Vector2(2, 3));
            Assert.AreEqual(new Vector2(0.25f, 0.5f), material.GetTextureOffset("_MainTex"));
            Assert.AreEqual(new Vector2(2, 3), material.mainTextureScale);
            material.mainTexture = null;
            Assert.IsNull(material.mainTexture);
        }

        [Test]
        public void KeywordsKeepTheirOrderWithoutDuplicatesFromEnable()
        {
            Material material = SpriteMaterial();
            material.EnableKeyword("B_ON");
            material.EnableKeyword("A_ON");
            material.EnableKeyword("B_ON");
            Assert.AreEqual(new[] { "B_ON", "A_ON" }, material.shaderKeywords);
            material.DisableKeyword("B_ON");
            Assert.AreEqual(new[] { "A_ON" }, material.shaderKeywords);
            material.shaderKeywords = new[] { "X", "X", null };
            Assert.AreEqual(new[] { "X", "X", "" }, material.shaderKeywords);
        }

        [Test]
        public void SetPassRefusesPassesOutsideTheShader()
        {
            Material material = SpriteMaterial();
            Assert.AreEqual(1, material.passCount);
            foreach (int pass in new[] { -1, material.passCount })
            {
                LogCapture.Start();
                Assert.IsFalse(material.SetPass(pass));
                StringAssert.Contains("Trying to access pass " + pass + ", but material", LogCapture.Stop());
            }
            Assert.IsTrue(material.SetPass(0));
        }

        [Test]
        public void SetPassRefusesAPassTheQualityLevelDoesNotOffer()
        {
            var material = new Material("Shader \"Tests/Vegetation\" { SubShader {\n" +
                                        "  Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } Color (1, 1, 1, 1) }\n" +
                                        "  Pass { Color (1, 1, 1, 1) }\n" +
                                        "} }\n");
            bool saved = QualitySettings.softVegetation;
            try
            {
                QualitySettings.softVegetation = false;
                Assert.IsFalse(material.SetPass(0), "soft vegetation off");
                Assert.IsTrue(material.SetPass(1), "a pass that asks for nothing");
                QualitySettings.softVegetation = true;
                Assert.IsTrue(material.SetPass(0), "soft vegetation on");
            }
            finally
            {
                QualitySettings.softVegetation = saved;
            }
        }

        [Test]
        public void CopiesLerpAndTheRenderQueue()
        {
            Material start = SpriteMaterial();
            start.SetFloat("_Blend", 0);
            Material end = new Material(start);
            end.SetFloat("_Blend", 10);
            Material mixed = new Material(start);
            mixed.Lerp(start, end, 0.25f);
            Assert.AreEqual(2.5f, mixed.GetFloat("_Blend"), 1e-5f);
            mixed.Lerp(start, end, 2);
            Assert.AreEqual(10, mixed.GetFloat("_Blend"), 1e-5f);
            mixed.Lerp(start, end, -1);
            Assert.AreEqual(0, mixed.GetFloat("_Blend"), 1e-5f);

            LogCapture.Start();
            mixed.CopyPropertiesFromMaterial(null);
            StringAssert.Contains("Trying to copy properties from null material.", LogCapture.Stop());
            mixed.CopyPropertiesFromMaterial(end);
            Assert.AreEqual(10, mixed.GetFloat("_Blend"));

            mixed.renderQueue = 5000;
            Assert.AreEqual(5000, mixed.renderQueue);
            Assert.AreEqual("", mixed.GetTag("NoSuchTag", false));
            Assert.AreEqual(start.shader, end.shader);
        }

        [Test]
        public void AMaterialFromSourceTextCompilesItsOwnShader()
        {
            var material = new Material("Shader \"Test/Flat\" { Properties { _Color (\"Main\", Color) = (0, 1, 0, 1) } "
                                        + "SubShader { Pass { Color [_Color] } } }");
            Assert.AreEqual("Test/Flat", material.shader.name);
            Assert.AreEqual(Color.green, material.color);
        }

        [Test]
        public void GlobalTextureMatrixNamesMustBeGiven()
        {
            LogCapture.Start();
            Shader.SetGlobalTextureMatrixName("", "_M");
            Shader.SetGlobalTextureMatrixName("_MainTex", null);
            string log = LogCapture.Stop();
            StringAssert.Contains("SetGlobalTextureMatrixName: Invalid empty propertyName", log);
            StringAssert.Contains("SetGlobalTextureMatrixName: Invalid empty matrixName", log);
        }
    }
}
