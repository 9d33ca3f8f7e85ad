using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [EditorScriptMarker]
    class EditorOnlyScript : MonoBehaviour { }

    [AddComponentMenu("Tools/Probe", 3)]
    class MenuScript : MonoBehaviour { }

    [TestFixture]
    public class ScriptAttributeTests
    {
        static bool CheckIsEditorScript(System.Type klass)
        {
            System.Type helper = typeof(GameObject).Assembly.GetType("NorvoEngine.AttributeHelperEngine");
            MethodInfo check = helper.GetMethod("CheckIsEditorScript", BindingFlags.Static | BindingFlags.NonPublic);
            return (bool)check.Invoke(null, new object[] { klass });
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
