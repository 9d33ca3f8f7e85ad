using System.Collections.Generic;
using NUnit.Framework;
using Persistence.Bridges;

namespace NorvoTests
{
    [TestFixture]
    public class JsonCodecTests
    {
        [Test]
        public void NumbersWithoutFullStopReadAsLongOthersAsDouble()
        {
            Assert.AreEqual(typeof(long), JsonCodec.Deserialize("12").GetType());
            Assert.AreEqual(12L, JsonCodec.Deserialize("12"));
            Assert.AreEqual(typeof(double), JsonCodec.Deserialize("12.0").GetType());
            Assert.AreEqual(12.0, JsonCodec.Deserialize("12.0"));
            Assert.AreEqual(-7L, JsonCodec.Deserialize("-7"));
        }

        [TestCase("1e5", 100000.0)]
        [TestCase("2.5E-1", 0.25)]
        [TestCase("1.5", 1.5)]
        public void ExponentsReadAsDoublesInTheInvariantCulture(string text, double expected)
        {
            Assert.AreEqual(expected, (double)JsonCodec.Deserialize(text), 1e-12);
        }

        [TestCase("1-2", 0L)]
        [TestCase("99999999999999999999", 0L)]
        public void AnUnparsableIntegerReadsAsZero(string text, long expected)
        {
            Assert.AreEqual(expected, JsonCodec.Deserialize(text));
        }

        [TestCase("{\"a\" 1}")]
        [TestCase("{\"a\":1")]
        [TestCase("[1, 2")]
        [TestCase("{1:2}")]
        [TestCase("")]
        [TestCase("nope")]
        [TestCase("]")]
        [TestCase("[:")]
        [TestCase("[}")]
        [TestCase("[1, \"a\": 2]")]
        [TestCase("[[{\"a\": 1}}]]")]
        public void MalformedTextReadsAsNull(string text)
        {
            Assert.IsNull(JsonCodec.Deserialize(text));
        }

        [Test]
        public void NullTextReadsAsNull()
        {
            Assert.IsNull(JsonCodec.Deserialize(null));
        }

        [Test]
        public void ObjectsKeepKeysAndLaterDuplicatesWin()
        {
            var table = (Dictionary<string, object>)JsonCodec.Deserialize(
                " { \"a\" : [1, \"x\", true, false, null, {}] , \"b\":2, \"a\":3 } trailing");
            Assert.AreEqual(new[] { "a", "b" }, new List<string>(table.Keys).ToArray());
            Assert.AreEqual(3L, table["a"]);
            Assert.AreEqual(2L, table["b"]);
        }

        [Test]
        public void ArraysHoldEveryKindOfValue()
        {
            var list = (List<object>)JsonCodec.Deserialize("[1, \"x\", true, false, null, {}, []]");
            Assert.AreEqual(7, list.Count);
            Assert.AreEqual(new object[] { 1L, "x", true, false, null }, list.GetRange(0, 5).ToArray());
            Assert.IsInstanceOf<Dictionary<string, object>>(list[5]);
            Assert.IsInstanceOf<List<object>>(list[6]);
        }

        [TestCase("\"a\\\"b\\\\c\\/d\"", "a\"b\\c/d")]
        [TestCase("\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t")]
        [TestCase("\"\\u00e9\\u00C9\"", "\u00e9\u00c9")]
        [TestCase("\"\\q\"", "q")]
        [TestCase("\"open", "open")]
        public void StringEscapesRead(string text, string expected)
        {
            Assert.AreEqual(expected, JsonCodec.Deserialize(text));
        }

        // Seeded random text of JSON's own characters: every input ends, each character met a bounded
        // number of times (a token left unconsumed would loop here until the test's time runs out).
        [Test]
        public void AnyMixOfJsonCharactersEnds()
        {
            const string alphabet = "{}[],:\" \\tfnrue0123456789.-E";
            var random = new System.Random(182);
            var text = new System.Text.StringBuilder();
            for (int round = 0; round < 3000; ++round)
            {
                text.Length = 0;
                int length = random.Next(1, 40);
                for (int i = 0; i < length; ++i)
                    text.Append(alphabet[random.Next(alphabet.Length)]);
                Assert.DoesNotThrow(() => JsonCodec.Deserialize(text.ToString()), text.ToString());
            }
        }

        [Test]
        public void ValuesDeeperThanTheLimitReadAsNull()
        {
            Assert.AreEqual(64, ListDepth(JsonCodec.Deserialize(new string('[', 64) + new string(']', 64))));
            Assert.AreEqual(64, ListDepth(JsonCodec.Deserialize(new string('[', 200) + new string(']', 200))));
            var outer = (List<object>)JsonCodec.Deserialize("[" + new string('[', 70) + "\"]]\"" +
                new string(']', 70) + ", 5]");
            Assert.AreEqual(5L, outer[1]);
        }

        // Levels of nested lists until an empty list or a null.
        static int ListDepth(object value)
        {
            int depth = 0;
            var list = value as List<object>;
            while (list != null)
            {
                depth++;
                list = list.Count > 0 ? list[0] as List<object> : null;
            }
            return depth;
        }

        [Test]
        public void AnAccentedLetterWritesAnEscape()
        {
            Assert.AreEqual("\"caf\\u00e9\"", JsonCodec.Serialize("caf\u00e9"));
            Assert.AreEqual("\"a\\\"\\\\\\n\\t\\u0001\"", JsonCodec.Serialize("a\"\\\n\t\u0001"));
        }

        [Test]
        public void AFloatWritesItsOwnRoundTripText()
        {
            Assert.AreEqual("0.1", JsonCodec.Serialize(0.1f));
            Assert.AreEqual("0.1", JsonCodec.Serialize(0.1));
            Assert.AreEqual("0.10000000149011612", JsonCodec.Serialize((double)0.1f));
            Assert.AreEqual("2.5", JsonCodec.Serialize(2.5m));
        }

        [Test]
        public void ScalarsListsAndDictionariesWriteWithoutWhiteSpace()
        {
            var table = new Dictionary<string, object>();
            table["n"] = null;
            table["i"] = new List<object> { 1, (byte)2, -3L, ulong.MaxValue, true, 'c' };
            table["o"] = new System.Uri("http://x/");
            Assert.AreEqual("{\"n\":null,\"i\":[1,2,-3,18446744073709551615,true,\"c\"],\"o\":\"http://x/\"}",
                JsonCodec.Serialize(table));
        }

        [Test]
        public void WrittenTreesReadBack()
        {
            var table = new Dictionary<string, object>();
            table["name"] = "gem\u00e9";
            table["list"] = new List<object> { 1L, 2.5, "x", null };
            var back = (Dictionary<string, object>)JsonCodec.Deserialize(JsonCodec.Serialize(table));
            Assert.AreEqual("gem\u00e9", back["name"]);
            Assert.AreEqual(table["list"], back["list"]);
        }
    }
}
