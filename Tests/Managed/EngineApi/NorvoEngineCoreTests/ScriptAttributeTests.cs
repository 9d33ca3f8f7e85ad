using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [EditorScriptMarker]
    class EditorOnlyScript : MonoBehaviour { }

    [AddComponentMenu("Tools/Probe", 3)]
    class MenuScript : MonoBehaviour { }

    [RequireComponent(typeof(Transform), typeof(Camera))]
    [RequireComponent(typeof(Light), null, typeof(Renderer))]
    class NeedyScript : MonoBehaviour { }

    [DisallowMultipleComponent]
    class SoleScript : MonoBehaviour { }

    class DerivedSoleScript : SoleScript { }

    [TestFixture]
    public class ScriptAttributeTests
    {
        static object CallHelper(string name, System.Type klass)
        {
            System.Type helper = typeof(GameObject).Assembly.GetType("NorvoEngine.AttributeHelperEngine");
            MethodInfo method = helper.GetMethod(name, BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic);
            return method.Invoke(null, new object[] { klass });
        }

        static bool CheckIsEditorScript(System.Type klass) { return (bool)CallHelper("CheckIsEditorScript", klass); }

        [Test]
        public void RequiredComponentsAreTheGivenTypesOfEveryAttribute()
        {
            var required = (System.Type[])CallHelper("GetRequiredComponents", typeof(NeedyScript));
            CollectionAssert.AreEquivalent(new[] { typeof(Transform), typeof(Camera), typeof(Light), typeof(Renderer) }, required);
            Assert.IsNull(CallHelper("GetRequiredComponents", typeof(MenuScript)));
            var three = new RequireComponent(typeof(Transform), typeof(Camera), typeof(Light));
            Assert.AreEqual(typeof(Light), three.m_Type2);
            Assert.IsNull(new RequireComponent(typeof(Transform)).m_Type1);
        }

        [Test]
        public void TheSingleComponentMarkerIsFoundOnTheClassOrItsBases()
        {
            Assert.AreEqual(typeof(SoleScript), CallHelper("GetParentTypeDisallowingMultipleInclusion", typeof(DerivedSoleScript)));
            Assert.IsNull(CallHelper("GetParentTypeDisallowingMultipleInclusion", typeof(MenuScript)));
        }

        [Test]
        public void TheEditorMarkerIsWhatTheEngineTestsFor()
        {
            Assert.IsTrue(CheckIsEditorScript(typeof(EditorOnlyScript)));
            Assert.IsFalse(CheckIsEditorScript(typeof(MenuScript)));
        }

        [Test]
        public void AttributesKeepTheirArguments()
        {
            var menu = (AddComponentMenu)System.Attribute.GetCustomAttribute(typeof(MenuScript), typeof(AddComponentMenu));
            Assert.AreEqual("Tools/Probe", menu.componentMenu);
            Assert.AreEqual(3, menu.componentOrder);
            Assert.AreEqual(0, new AddComponentMenu("Other").componentOrder);
            Assert.AreEqual("Reset", new ContextMenu("Reset").menuItem);
        }
    }
}
