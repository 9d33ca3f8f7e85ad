using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Styles and contents on their own, outside any GUI pass.
    [TestFixture]
    public class GUIStyleTests
    {
        [Test]
        public void StateAndOffsetWrappersAreMadeOnceAndAssignmentCopiesValues()
        {
            var style = new GUIStyle();
            Assert.AreSame(style.normal, style.normal);
            var other = new GUIStyle();
            other.hover.textColor = Color.red;
            GUIStyleState before = style.normal;
            style.normal = other.hover;
            Assert.AreSame(before, style.normal);
            Assert.AreEqual(Color.red, style.normal.textColor);

            style.padding.left = 5;
            style.margin.left = 7;
            MethodInfo offsetPtr = typeof(GUIStyle).GetMethod("GetRectOffsetPtr", BindingFlags.NonPublic | BindingFlags.Instance);
            FieldInfo ptr = typeof(RectOffset).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            Assert.AreEqual(ptr.GetValue(style.padding), offsetPtr.Invoke(style, new object[] { 2 }), "padding is native 2");
            Assert.AreEqual(ptr.GetValue(style.margin), offsetPtr.Invoke(style, new object[] { 1 }), "margin is native 1");
        }

        [Test]
        public void TextPropertiesReachTheNativeStyle()
        {
            var style = new GUIStyle();
            style.clipping = TextClipping.Clip;
            style.fontSize = 18;
            style.fontStyle = FontStyle.Italic;
            style.richText = false;
            var copy = new GUIStyle(style);
            Assert.AreEqual(TextClipping.Clip, copy.clipping);
            Assert.AreEqual(18, copy.fontSize);
            Assert.AreEqual(FontStyle.Italic, copy.fontStyle);
            Assert.IsFalse(copy.richText);
        }

        [Test]
        public void ScreenSizeAddsPaddingInWholePixelsUnlessFixed()
        {
            var style = new GUIStyle();
            style.padding = new RectOffset(2, 2, 2, 2);
            Assert.AreEqual(new Vector2(15, 9), style.CalcScreenSize(new Vector2(10.2f, 5)));
            style.fixedWidth = 40;
            Assert.AreEqual(new Vector2(40, 9), style.CalcScreenSize(new Vector2(10.2f, 5)));
        }

        [Test]
        public void OnlyAWrappingStyleWithoutFixedHeightOrImageOnlyDependsOnWidth()
        {
            var style = new GUIStyle();
            style.wordWrap = true;
            Assert.IsTrue(style.isHeightDependantOnWidth);
            style.fixedHeight = 20;
            Assert.IsFalse(style.isHeightDependantOnWidth);
            style.fixedHeight = 0;
            style.imagePosition = ImagePosition.ImageOnly;
            Assert.IsFalse(style.isHeightDependantOnWidth);
        }

        static GUIContent Temp(string text)
        {
            return (GUIContent)typeof(GUIContent).GetMethod("Temp", BindingFlags.NonPublic | BindingFlags.Static, null,
                                                            new[] { typeof(string) }, null).Invoke(null, new object[] { text });
        }

        static int Hash(GUIContent content)
        {
            return (int)typeof(GUIContent).GetProperty("hash", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(content, null);
        }

        [Test]
        public void ContentsDefaultToEmptyTextsAndTheTemporaryIsShared()
        {
            var content = new GUIContent();
            Assert.AreEqual("", content.text);
            Assert.AreEqual("", content.tooltip);
            Assert.AreEqual("tip", new GUIContent("a", "tip").tooltip);
            Assert.AreEqual("tip", new GUIContent(new GUIContent("a", "tip")).tooltip);

            GUIContent first = Temp("one");
            first.tooltip = "kept";
            GUIContent second = Temp("two");
            Assert.AreSame(first, second);
            Assert.AreEqual("two", second.text);
            Assert.AreEqual("kept", second.tooltip);
            second.tooltip = "";

            Assert.AreEqual(0, Hash(new GUIContent("")));
            Assert.AreEqual(0, Hash(new GUIContent((string)null)));
            Assert.AreEqual(unchecked("abc".GetHashCode() * 37), Hash(new GUIContent("abc")));
        }

        [Test]
        public void ANullContentDrawnByControlIdOrAsPrefixLabelLogsAndDrawsNothing()
        {
            GUIStyle style = new GUIStyle();
            MethodInfo prefixLabel = typeof(GUIStyle).GetMethod("DrawPrefixLabel",
                                                                BindingFlags.Instance | BindingFlags.NonPublic);
            LogCapture.Start();
            style.Draw(new Rect(0, 0, 10, 10), null, 3);
            style.Draw(new Rect(0, 0, 10, 10), null, 3, true);
            prefixLabel.Invoke(style, new object[] { new Rect(0, 0, 10, 10), null, 3 });
            string log = LogCapture.Stop();
            Assert.AreEqual(3, log.Split(new[] { "null GUIContent" }, System.StringSplitOptions.None).Length - 1, log);
            StringAssert.Contains("prefix label", log);
        }
    }
}

namespace NorvoTests
{
    [TestFixture]
    public class GUISkinTests
    {
        [Test]
        public void ASkinCachesItsTwentyStylesAndCustomOnesFoundInAnyCase()
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            var custom = new GUIStyle();
            custom.name = "buttonleft";
            skin.customStyles = new[] { custom, null };
            int count = 0;
            foreach (GUIStyle style in skin)
                count++;
            Assert.AreEqual(21, count);
            Assert.AreSame(skin.horizontalSlider, skin.FindStyle("HorizontalSlider"));
            Assert.AreSame(custom, skin.FindStyle("ButtonLeft"));
            Assert.IsNull(skin.FindStyle("missing"));
            NorvoEngine.Object.DestroyImmediate(skin);
        }

        static GUIStyle Named(string name)
        {
            var style = new GUIStyle();
            style.name = name;
            return style;
        }

        // What a toolbar of base draws its first, middle and last element with, as the names appear.
        static string ToolbarStyles(GUISkin skin, GUIStyle style)
        {
            var find = typeof(GUISkin).GetMethod("FindButtonGridStyles", BindingFlags.Instance | BindingFlags.NonPublic);
            object[] arguments = { style, null, null, null };
            find.Invoke(skin, arguments);
            return ((GUIStyle)arguments[1]).name + " " + ((GUIStyle)arguments[2]).name + " " + ((GUIStyle)arguments[3]).name;
        }

        [Test]
        public void AToolbarsStylesFollowRenamesAndNewCustomStyles()
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            skin.customStyles = new[] { Named("tabmid"), Named("tableft"), Named("pillright"), Named("pillmid") };
            GUIStyle tab = Named("tab");
            Assert.AreEqual("tableft tabmid tabmid", ToolbarStyles(skin, tab));
            Assert.AreEqual("tableft tabmid tabmid", ToolbarStyles(skin, tab), "asked again");
            tab.name = "pill";
            Assert.AreEqual("pillmid pillmid pillright", ToolbarStyles(skin, tab));
            tab.name = "plain\u00e9";
            Assert.AreEqual("plain\u00e9 plain\u00e9 plain\u00e9", ToolbarStyles(skin, tab), "no styles: the base one");
            tab.name = "pill";
            skin.customStyles = new[] { Named("pillleft") };
            Assert.AreEqual("pillleft pill pill", ToolbarStyles(skin, tab), "the skin's new styles");
            NorvoEngine.Object.DestroyImmediate(skin);
        }

        static void MakeCurrent(GUISkin skin)
        {
            typeof(GUISkin).GetMethod("MakeCurrent", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(skin, null);
        }

        [Test]
        public void TheCurrentSkinsFontIsTheNativeDefaultFontAndAnotherSkinsIsNot()
        {
            var currentField = typeof(GUISkin).GetField("current", BindingFlags.Static | BindingFlags.NonPublic);
            var wasCurrent = (GUISkin)currentField.GetValue(null);
            int builtin = GUIFonts.DefaultFontID();
            GUISkin mine = ScriptableObject.CreateInstance<GUISkin>();
            GUISkin other = ScriptableObject.CreateInstance<GUISkin>();
            var font = new Font("Mine");
            var otherFont = new Font("Other");
            try
            {
                MakeCurrent(mine);
                Assert.AreEqual(builtin, GUIFonts.DefaultFontID(), "a skin without a font: the built-in default");
                mine.font = font;
                Assert.AreSame(font, mine.font);
                Assert.AreEqual(font.GetInstanceID(), GUIFonts.DefaultFontID());
                other.font = otherFont;
                Assert.AreEqual(font.GetInstanceID(), GUIFonts.DefaultFontID(), "not the current skin");
                MakeCurrent(other);
                Assert.AreEqual(otherFont.GetInstanceID(), GUIFonts.DefaultFontID());
                other.font = null;
                Assert.AreEqual(builtin, GUIFonts.DefaultFontID(), "no font: the built-in default again");
            }
            finally
            {
                if (wasCurrent != null)
                    MakeCurrent(wasCurrent);
                else
                    currentField.SetValue(null, null);
                NorvoEngine.Object.DestroyImmediate(mine);
                NorvoEngine.Object.DestroyImmediate(other);
                NorvoEngine.Object.DestroyImmediate(font);
                NorvoEngine.Object.DestroyImmediate(otherFont);
            }
        }
    }
}
