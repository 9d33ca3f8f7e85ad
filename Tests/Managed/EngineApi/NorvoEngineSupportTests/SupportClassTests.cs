using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using NorvoEngine.Serialization;

namespace NorvoTests
{
    [TestFixture]
    public class UnhandledExceptionTests
    {
        static MethodInfo HandlerMethod(string name)
        {
            return typeof(UnhandledExceptionHandler).GetMethod(name, BindingFlags.Static | BindingFlags.NonPublic);
        }

        static string[] ErrorLines(string log)
        {
            var errors = new List<string>();
            foreach (string line in log.Split('\n'))
                if (line.StartsWith("0: "))
                    errors.Add(line);
            return errors.ToArray();
        }

        [Test]
        public void TheChainIsLoggedAsErrorsOutermostFirst()
        {
            var chain = new InvalidOperationException("outer", new ArgumentException("middle", new FormatException("inner")));
            LogCapture.Start();
            HandlerMethod("PrintException").Invoke(null, new object[] { "Title: ", chain });
            string[] errors = ErrorLines(LogCapture.Stop());
            Assert.AreEqual(3, errors.Length);
            StringAssert.StartsWith("0: Title: System.InvalidOperationException: outer", errors[0]);
            StringAssert.StartsWith("0: Inner Exception: System.ArgumentException: middle", errors[1]);
            StringAssert.StartsWith("0: Inner Exception: System.FormatException: inner", errors[2]);
        }

        [Test]
        public void OnAWorkerThreadTheHandlerLogsAndReturns()
        {
            var args = new UnhandledExceptionEventArgs(new InvalidOperationException("escaped"), false);
            Exception failure = null;
            LogCapture.Start();
            var worker = new Thread(() => {
                try
                {
                    HandlerMethod("HandleUnhandledException").Invoke(null, new object[] { null, args });
                    HandlerMethod("HandleUnhandledException")
                        .Invoke(null, new object[] { null, new UnhandledExceptionEventArgs("not an exception", false) });
                }
                catch (Exception e)
                {
                    failure = e;
                }
            });
            worker.Start();
            Assert.IsTrue(worker.Join(TimeSpan.FromSeconds(60)));
            string[] errors = ErrorLines(LogCapture.Stop());
            Assert.IsNull(failure);
            Assert.AreEqual(1, errors.Length);
            StringAssert.StartsWith("0: Unhandled Exception: System.InvalidOperationException: escaped", errors[0]);
        }
    }

    [TestFixture]
    public class GizmoTests
    {
        static void AssertLastLine(Vector3 from, Vector3 to, int count)
        {
            Vector3 lastFrom, lastTo;
            GizmoLines.Last(out lastFrom, out lastTo);
            Assert.AreEqual(count, GizmoLines.Count());
            Assert.AreEqual(from, lastFrom);
            Assert.AreEqual(to, lastTo);
        }

        [Test]
        public void RaysAreLinesFromTheirStartToTheStartPlusTheDirection()
        {
            int count = GizmoLines.Count();
            Gizmos.DrawRay(new Ray(new Vector3(1, 2, 3), new Vector3(0, 1, 0)));
            AssertLastLine(new Vector3(1, 2, 3), new Vector3(1, 3, 3), count + 1);
            Gizmos.DrawRay(new Vector3(1, 1, 1), new Vector3(2, 0, -1));
            AssertLastLine(new Vector3(1, 1, 1), new Vector3(3, 1, 0), count + 2);
            Gizmos.DrawRay(new Vector3(4, 5, 6), Vector3.zero);
            AssertLastLine(new Vector3(4, 5, 6), new Vector3(4, 5, 6), count + 3);
        }

        [Test]
        public void ThePlayerDrawsNothingAndReadsBackTheDefaults()
        {
            Gizmos.color = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            Gizmos.matrix = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.identity, Vector3.one);
            Gizmos.DrawLine(Vector3.zero, Vector3.one);
            Gizmos.DrawRay(new Ray(Vector3.zero, Vector3.up));
            Gizmos.DrawRay(Vector3.one, Vector3.zero);
            Gizmos.DrawWireSphere(Vector3.zero, 2.0f);
            Gizmos.DrawIcon(Vector3.zero, "icon");
            Gizmos.DrawFrustum(Vector3.zero, 60.0f, 100.0f, 0.3f, 1.5f);
            Assert.AreEqual(new Color(1, 1, 1, 1), Gizmos.color);
            Assert.AreEqual(Matrix4x4.identity, Gizmos.matrix);
        }
    }

    [TestFixture]
    public class SurrogateTests
    {
        static readonly AllowListSerializationBinder Binder = new AllowListSerializationBinder();

        static T RoundTrip<T>(T value, SerializationBinder binder)
        {
            var formatter = new BinaryFormatter(new NorvoSurrogateSelector(), new StreamingContext(StreamingContextStates.All));
            formatter.Binder = binder;
            using (var stream = new MemoryStream())
            {
                formatter.Serialize(stream, value);
                stream.Position = 0;
                return (T)formatter.Deserialize(stream);
            }
        }

        [Test]
        public void AListIsStoredAsCountElementsAndVersion()
        {
            var info = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            ListSerializationSurrogate.Default.GetObjectData(new List<int> { 4, 5, 6 }, info, new StreamingContext());
            Assert.AreEqual(3, info.GetInt32("_size"));
            CollectionAssert.AreEqual(new[] { 4, 5, 6 }, (int[])info.GetValue("_items", typeof(int[])));
            Assert.AreEqual(0, info.GetInt32("_version"));
            Assert.Throws<InvalidCastException>(() => ListSerializationSurrogate.Default.GetObjectData(new object(), info, new StreamingContext()));
        }

        [Test]
        public void ListsAndDictionariesRoundTrip()
        {
            var list = RoundTrip(new List<int> { 4, 5, 6 }, Binder);
            Assert.AreEqual(typeof(List<int>), list.GetType());
            CollectionAssert.AreEqual(new[] { 4, 5, 6 }, list);
            Assert.AreEqual(0, RoundTrip(new List<string>(), Binder).Count);

            var table = new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase) { { "a", 1 }, { "b", 2 } };
            // The case-blind comparer is stored as the class library's ordinal comparer.
            var read = RoundTrip(table, new AllowListSerializationBinder(typeof(StringComparer).Assembly.GetType("System.OrdinalComparer")));
            Assert.AreEqual(1, read["A"]);
            Assert.AreEqual(2, read.Count);
            Assert.AreEqual(0, RoundTrip(new Dictionary<int, int>(), Binder).Count);
        }

        [Test]
        public void AnEmptyListReadsBackWithoutItsElements()
        {
            var info = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            info.AddValue("_size", 0);
            var list = (List<int>)ListSerializationSurrogate.Default.SetObjectData(new List<int>(), info, new StreamingContext(), null);
            Assert.AreEqual(0, list.Count);
        }

        [Test]
        public void ACountBeyondTheStoredElementsIsRefused()
        {
            var info = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            info.AddValue("_size", 3);
            info.AddValue("_items", new[] { 1, 2 });
            Assert.Throws<InvalidOperationException>(
                () => ListSerializationSurrogate.Default.SetObjectData(new List<int>(), info, new StreamingContext(), null));
        }

        [Test]
        public void StoredDataNamingATypeOutsideTheAllowListIsRefused()
        {
            var list = new List<object> { new Version(1, 2) };
            Assert.Throws<SerializationException>(() => RoundTrip(list, Binder));
            Assert.AreEqual(new Version(1, 2), RoundTrip(list, new AllowListSerializationBinder(typeof(Version)))[0]);
            Assert.IsFalse(Binder.IsAllowed(typeof(FileInfo)));
            Assert.IsFalse(Binder.IsAllowed(typeof(List<FileInfo>)));
            Assert.IsTrue(Binder.IsAllowed(typeof(Dictionary<string, int[]>)));
        }
    }

    [TestFixture]
    public class AttributeTextTests
    {
        [Test]
        public void AttributesKeepTheirTexts()
        {
            Assert.AreEqual("old", new FormerlySerializedAsAttribute("old").oldName);
            Assert.AreEqual("TypeOfFirstArgument",
                            new NorvoEngineInternal.TypeInferenceRuleAttribute(NorvoEngineInternal.TypeInferenceRules.TypeOfFirstArgument).ToString());
            var stack = new NorvoEngineInternal.GenericStack();
            stack.Push(1);
            Assert.AreEqual(1, stack.Pop());
        }
    }
}
