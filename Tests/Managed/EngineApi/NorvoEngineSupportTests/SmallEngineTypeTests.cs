using System;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class SmallEngineTypeTests
    {
        static NativePointerReference At(long address)
        {
            NativePointerReference reference = new NativePointerReference();
            typeof(NativePointerReference).GetField("nativePtr", BindingFlags.Instance | BindingFlags.NonPublic)
                .SetValue(reference, new IntPtr(address));
            return reference;
        }

        [Test]
        public void WrappersOfOneAddressAreEqualAndAZeroAddressIsNull()
        {
            Assert.IsTrue(At(0x1234).Equals(At(0x1234)));
            Assert.AreEqual(At(0x1234).GetHashCode(), At(0x1234).GetHashCode());
            Assert.IsFalse(At(0x1234) == At(0x1235));
            Assert.IsTrue(At(0) == null);
            Assert.IsFalse((bool)At(0));
            Assert.IsFalse((bool)(NativePointerReference)null);
            Assert.IsTrue((bool)At(8));
            Assert.IsTrue(At(0).Equals("unrelated"));
            Assert.IsFalse(At(8).Equals("unrelated"));
        }

        static object Utility(string name, params object[] arguments)
        {
            Type type = typeof(NativePointerReference).Assembly.GetType("NorvoEngine.EngineApiUtility");
            return type.GetMethod(name, BindingFlags.Static | BindingFlags.NonPublic).Invoke(null, arguments);
        }

        [Test]
        public void EightBytesNeedEightAndUseTheFirstEight()
        {
            Assert.AreEqual("", Utility("FormatEightBytes", new object[] { new byte[7] }));
            Assert.AreEqual("", Utility("FormatEightBytes", new object[] { null }));
            Assert.AreEqual("0102030405060708",
                            Utility("FormatEightBytes", new object[] { new byte[] { 1, 2, 3, 4, 5, 6, 7, 8, 9 } }));
        }

        [Test]
        public void TypesAreFoundOnlyInLoadedOrDataAssemblies()
        {
            Assert.AreEqual(typeof(Vector2), Utility("GetTypeFromAssembly", "NorvoEngine.Vector2", "NorvoEngine"));
            Assert.IsNull(Utility("GetTypeFromAssembly", "NorvoEngine.NoSuchType", "NorvoEngine"));
            Assert.IsNull(Utility("GetTypeFromAssembly", "X", "../../etc/evil"));
            Assert.IsNull(Utility("GetTypeFromAssembly", "X", "NoSuchAssembly"));
        }

        [Test]
        public void TheFixedTypesMethodsAreFoundByNameAndAMissingOneNamesItself()
        {
            var method = (MethodInfo)Utility("FindMethodOnFixedType", "EndGUIFromException");
            Assert.AreEqual(typeof(GUIUtility), method.DeclaringType);
            Assert.AreEqual("EndGUIFromException", method.Name);
            try
            {
                Utility("FindMethodOnFixedType", "NoSuchStep");
                Assert.Fail("a missing method raises");
            }
            catch (TargetInvocationException e)
            {
                Assert.IsInstanceOf<MissingMemberException>(e.InnerException);
                StringAssert.EndsWith("NoSuchStep", e.InnerException.Message);
            }
        }

        [Test]
        public void ThePlayerBuildAnswersTheSameWhateverItIsAsked()
        {
            Type type = typeof(NativePointerReference).Assembly.GetType("NorvoEngine.PlayerBuildFacts");
            object facts = Activator.CreateInstance(type, true);
            const BindingFlags flags = BindingFlags.Instance | BindingFlags.NonPublic;
            Func<string, object[], object> ask = (name, args) => type.GetMethod(name, flags).Invoke(facts, args);
            Assert.AreEqual(false, ask("IsEditorAssembly", new object[] { "NorvoEngine" }));
            Assert.AreEqual(false, ask("IsEditorAssembly", new object[] { null }));
            Assert.AreEqual(false, ask("IsEditor", null));
            Assert.AreEqual(false, ask("CanRecompileScripts", null));
            Assert.AreEqual(true, ask("IsRuntimeType", new object[] { null }));
            Assert.AreEqual(true, ask("CanCallAtRuntime", new object[] { typeof(int), "" }));
        }

        static readonly object[][] DisplayHints = {
            new object[] { new HeaderAttribute("Camp"), "header", "Camp" },
            new object[] { new TooltipAttribute("Tap to fight"), "tooltip", "Tap to fight" },
            new object[] { new SpaceAttribute(2.5f), "height", 2.5f },
            new object[] { new SpacingAttribute(1f, 4f), "before", 1f, "after", 4f },
            new object[] { new MultilineAttribute(), "lines", 3 },
            new object[] { new MultilineAttribute(7), "lines", 7 },
            new object[] { new TextAreaAttribute(), "minLines", 3, "maxLines", 3 },
            new object[] { new TextAreaAttribute(2, 9), "minLines", 2, "maxLines", 9 },
        };

        [Test]
        public void DisplayHintsKeepTheirArgumentsOrDefaultsAndLeaveTheOrderAlone()
        {
            foreach (object[] row in DisplayHints)
            {
                NorvoEngine.PropertyAttribute hint = (NorvoEngine.PropertyAttribute)row[0];
                Assert.AreEqual(0, hint.order, hint.GetType().Name);
                for (int i = 1; i < row.Length; i += 2)
                    Assert.AreEqual(row[i + 1], hint.GetType().GetField((string)row[i]).GetValue(hint),
                                    hint.GetType().Name + "." + row[i]);
                hint.order = 5;
                Assert.AreEqual(5, hint.order);
            }
            Assert.IsFalse(typeof(NorvoEngine.PropertyAttribute).IsAssignableFrom(typeof(HideInInspector)));
        }
    }
}
