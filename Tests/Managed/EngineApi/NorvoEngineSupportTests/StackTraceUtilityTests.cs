using System;
using System.Diagnostics;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The log's stack texts: formatted frames, exception chains and the clean-up of runtime texts.
    [TestFixture]
    public class StackTraceUtilityTests
    {
        const BindingFlags Private = BindingFlags.NonPublic | BindingFlags.Static;

        static object Call(string method, params object[] arguments)
        {
            try
            {
                return typeof(StackTraceUtility).GetMethod(method, Private | BindingFlags.Public).Invoke(null, arguments);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        static string Postprocess(string text, bool strip) { return (string)Call("PostprocessStacktrace", text, strip); }

        string savedPrefix;

        [SetUp]
        public void SavePrefix() { savedPrefix = (string)typeof(StackTraceUtility).GetField("projectFolderPrefix", Private).GetValue(null); }

        [TearDown]
        public void RestorePrefix() { Call("SetProjectFolder", savedPrefix); }

        class TracedException : Exception
        {
            readonly string trace;
            public TracedException(string message, string trace, Exception inner = null) : base(message, inner) { this.trace = trace; }
            public override string StackTrace { get { return trace; } }
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static string Here(int a, string b) { return StackTraceUtility.ExtractStackTrace(); }

        [Test]
        public void FramesNameTheirTypeMethodAndParameterTypesWithTheFileCutByThePrefix()
        {
            string file = new StackTrace(0, true).GetFrame(0).GetFileName();
            Assume.That(file, Is.Not.Null, "the test assembly carries no file information");
            Call("SetProjectFolder", file.Substring(0, file.LastIndexOf('/') + 1));
            string first = Here(1, "").Split('\n')[0];
            StringAssert.StartsWith("NorvoTests.StackTraceUtilityTests:Here(Int32, String) (at StackTraceUtilityTests.cs:", first);
            StringAssert.EndsWith(")", first);
        }

        sealed class TracedWhenLogged
        {
            public StackTrace trace;
            public override string ToString()
            {
                trace = new StackTrace(0, true);
                return "traced";
            }
        }

        static string[] FormattedLines(StackTrace trace)
        {
            return ((string)Call("FormatStackFrames", trace)).TrimEnd('\n').Split('\n');
        }

        [Test]
        public void TheLoggingClassesFramesNameNoFile()
        {
            var probe = new TracedWhenLogged();
            LogCapture.Start();
            NorvoEngine.Debug.Log(probe);
            LogCapture.Stop();
            StackFrame logFrame = Array.Find(probe.trace.GetFrames(), f => f.GetMethod().DeclaringType == typeof(NorvoEngine.Debug));
            Assume.That(logFrame != null && logFrame.GetFileName() != null, "the engine assembly carries file information");
            string[] logged = FormattedLines(probe.trace);
            Assert.Contains("NorvoEngine.Debug:Log(Object)", logged);
            StringAssert.Contains(" (at ", Array.Find(logged, line => line.StartsWith("NorvoTests.StackTraceUtilityTests:TheLogging")));
        }

        [Test]
        public void AChainOfThreeListsTheInnermostFirstWithARethrowLineForEachOuter()
        {
            var chain = new TracedException("outer", "O:1",
                                            new TracedException("middle", "M:1", new TracedException("  ", "I:1")));
            string message, stackText;
            object[] arguments = { chain, null, null };
            Call("ExtractStringFromExceptionInternal", arguments);
            message = (string)arguments[1];
            stackText = (string)arguments[2];
            Assert.AreEqual("TracedException", message, "a white-space message leaves the bare type name");
            StringAssert.StartsWith("I:1\nRethrow as TracedException: middle\nM:1\nRethrow as TracedException: outer\nO:1\n", stackText);
        }

        [Test]
        public void ExtractingFromNullOrANonExceptionRaisesArgumentException()
        {
            Assert.Throws<ArgumentException>(() => StackTraceUtility.ComposeExceptionText(null));
            Assert.Throws<ArgumentException>(() => StackTraceUtility.ComposeExceptionText("text"));
            Assert.Throws<InvalidCastException>(() => Call("IsFrameworkFrameLine", 5));
        }

        [TestCase("at Game.Player.Update () [0x0001b] in /data/Assets/Player.cs:12", true, "Game.Player.Update () (at Assets/Player.cs:12)\n")]
        [TestCase("   \n\nGame.Loop:Run()\n", true, "Game.Loop:Run()\n")]
        [TestCase("--- End of inner exception stack trace ---\nA:B()", true, "A:B()\n")]
        [TestCase("A:B()\nat (wrapper runtime-invoke) X.Y\nC:D()", true, "A:B()\n")]
        [TestCase("A:B()\nat (wrapper runtime-invoke) X.Y\nC:D()", false, "A:B()\n(wrapper runtime-invoke) X.Y\nC:D()\n")]
        [TestCase("at (wrapper managed-to-native) X:Y()\nA:B()", false, "A:B()\n")]
        [TestCase("[0x00000]\nA:B()", true, "A:B()\n")]
        [TestCase("[0x00000]\nA:B()", false, "\nA:B()\n")]
        [TestCase("System.Foo:Bar() (at x.cs:1)\nSystem.Baz:Qux()\nGame:Run()", true, "System.Baz:Qux()\nGame:Run()\n")]
        [TestCase("NorvoEngine.Debug:Log(Object) (at x.cs:1)\nGame:Run()", true, "NorvoEngine.Debug:Log(Object)\nGame:Run()\n")]
        [TestCase("at A.B () [0x00000] in <filename unknown>:0", true, "A.B ()\n")]
        [TestCase("Game:Run() (at C:\\data\\Assets\\x.cs:3)", true, "Game:Run() (at Assets/x.cs:3)\n")]
        public void PostprocessingCleansTheRuntimesLines(string text, bool strip, string expected)
        {
            Call("SetProjectFolder", text.Contains("C:\\") ? "C:\\data\\" : "/data/");
            Assert.AreEqual(expected, Postprocess(text, strip));
        }

        [Test]
        public void AnEmptyPrefixRemovesNothingAndNullTextIsEmpty()
        {
            Call("SetProjectFolder", "");
            Assert.AreEqual("Game:Run() (at /x.cs:1)\n", Postprocess("Game:Run() (at /x.cs:1)", true));
            Assert.AreEqual("", Postprocess(null, true));
        }
    }
}
