using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class DebugTests
    {
        [Test]
        public void LogCallsReachTheEngineLogByLevel()
        {
            LogCapture.Start();
            Debug.Log("plain record");
            Debug.LogWarning("careful");
            Debug.LogError("broken");
            Debug.Log(null);
            MonoBehaviour.print("printed");
            string log = LogCapture.Stop();
            StringAssert.Contains("3: plain record", log);
            StringAssert.Contains("2: careful", log);
            StringAssert.Contains("0: broken", log);
            StringAssert.Contains("3: Null", log);
            StringAssert.Contains("3: printed", log);
        }

        // Script records name the engine's log binding as their source, whatever the script.
        [Test]
        public void LogRecordsCarryTheBindingsFileAndLine()
        {
            LogCapture.Start();
            Debug.LogWarning("sourced record");
            string printed = LogCapture.Printed();
            LogCapture.Stop();
            StringAssert.IsMatch(@"sourced record\s*\(Filename: artifacts/iPhonePlayer-armv7Generated/NorvoEngineDebug Line: 56\)",
                                 printed);
        }

        [Test]
        public void NullMessagesWithContextRaise()
        {
            Assert.Throws<System.NullReferenceException>(() => Debug.LogWarning(null));
            Assert.Throws<System.NullReferenceException>(() => Debug.Log(null, null));
        }

        [Test]
        public void TheLogCallbackSeesRecordsUntilRemoved()
        {
            var seen = new List<string>();
            Application.RegisterLogCallback((text, trace, type) => seen.Add(type + " " + text));
            try
            {
                Debug.LogWarning("to the callback");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Debug.Log("after removal");
            CollectionAssert.AreEqual(new[] { "Warning to the callback" }, seen);
        }

        [Test]
        public void ConsoleQueriesAnswerForThePlayer()
        {
            Assert.IsFalse(Debug.developerConsoleVisible);
            Debug.developerConsoleVisible = true;
            Assert.IsFalse(Debug.developerConsoleVisible);
        }
    }
}
