using System;
using System.Collections;
using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class FormDataTests
    {
        static string Boundary(FormData form)
        {
            string type = (string)form.headers["Content-Type"];
            return type.Substring(type.IndexOf('"') + 1).TrimEnd('"');
        }

        [Test]
        public void ABinaryPartSwitchesTheWholeFormToMultipart()
        {
            var form = new FormData();
            form.AddField("first", "one");
            Assert.AreEqual("application/x-www-form-urlencoded", form.headers["Content-Type"]);
            Assert.AreEqual("first=one", Encoding.ASCII.GetString(form.data));
            form.AddBinaryData("image", new byte[] {0x89, (byte)'P', (byte)'N', (byte)'G', 13, 10, 26, 10, 0});
            form.AddBinaryData("signature", new byte[] {0x89, (byte)'P', (byte)'N', (byte)'G', 13, 10, 26, 10});
            string body = Encoding.ASCII.GetString(form.data);
            StringAssert.Contains("name=\"first\"\r\n\r\none", body);
            StringAssert.Contains("name=\"image\"; filename=\"image.png\"", body, "nine bytes with the signature are PNG");
            StringAssert.Contains("Content-Type: image/png", body);
            StringAssert.Contains("name=\"signature\"; filename=\"signature.dat\"", body, "the signature alone is not");
        }

        [Test]
        public void BoundariesAreFortyLettersOrDigitsAndDifferBetweenForms()
        {
            var a = new FormData();
            var b = new FormData();
            a.AddBinaryData("x", new byte[] {1});
            b.AddBinaryData("x", new byte[] {1});
            Assert.AreEqual(40, Boundary(a).Length);
            foreach (char c in Boundary(a))
                Assert.IsTrue(char.IsLetterOrDigit(c) && c < 128, "boundary character " + c);
            Assert.AreNotEqual(Boundary(a), Boundary(b));
        }

        [Test]
        public void ABoundaryFoundInsideAPartIsReplaced()
        {
            var form = new FormData();
            form.AddBinaryData("x", new byte[] {1});
            string first = Boundary(form);
            form.AddBinaryData("y", Encoding.ASCII.GetBytes("before " + first + " after"));
            string body = Encoding.ASCII.GetString(form.data);
            string second = Boundary(form);
            Assert.AreNotEqual(first, second);
            StringAssert.Contains("--" + second + "\r\n", body);
            StringAssert.Contains("before " + first + " after", body, "the part's data stays as it was");
        }

        // A request may read the headers before the body: both must name the same boundary, the one the
        // form was made with, also when a part held it and another had to be drawn.
        [Test]
        public void HeadersReadBeforeTheDataNameTheBoundaryTheDataUses()
        {
            var form = new FormData();
            form.AddBinaryData("x", new byte[] {1});
            string made = Boundary(form);
            string body = Encoding.ASCII.GetString(form.data);
            Assert.AreEqual(made, Boundary(form));
            StringAssert.EndsWith("\r\n--" + made + "--\r\n", body);

            form.AddBinaryData("y", Encoding.ASCII.GetBytes(made));
            string before = Boundary(form);
            Assert.AreNotEqual(made, before);
            body = Encoding.ASCII.GetString(form.data);
            Assert.AreEqual(before, Boundary(form));
            StringAssert.EndsWith("\r\n--" + before + "--\r\n", body);
        }

        [Test]
        public void NamesThatCouldBreakTheQuotedHeaderTravelAsEncodedWords()
        {
            var form = new FormData();
            form.AddBinaryData("a\"b", new byte[] {1}, "c:\\x.bin");
            form.AddBinaryData("caf\u00e9", new byte[] {1}, "plain.bin");
            form.AddBinaryData("line\r\nInjected: 1", new byte[] {1}, "z.bin");
            string body = Encoding.ASCII.GetString(form.data);
            StringAssert.Contains("name=\"=?utf-8?Q?a=22b?=\"; filename=\"=?utf-8?Q?c:=5Cx.bin?=\"", body);
            StringAssert.Contains("name=\"=?utf-8?Q?caf=C3=A9?=\"; filename=\"plain.bin\"", body);
            StringAssert.DoesNotContain("\r\nInjected: 1", body);
        }
    }

    [TestFixture]
    public class WebTextCodecTests
    {
        [TestCase("a b", "a+b")]
        [TestCase("&=?", "%26%3d%3f")]
        [TestCase("\u00e9", "%c3%a9")]
        [TestCase("-._()*,", "-._()*,")]
        public void UrlEncodingEscapesSpacesReservedAndEightBitBytes(string text, string encoded)
        {
            Assert.AreEqual(encoded, WebTextCodec.URLEncode(text));
            Assert.AreEqual(text, WebTextCodec.URLDecode(encoded));
        }

        [TestCase("100%", "100%")]
        [TestCase("%4", "%4")]
        [TestCase("%zz", "?")]
        [TestCase("%41%42", "AB")]
        [TestCase("a+b", "a b")]
        public void DecodingNeverFails(string encoded, string text)
        {
            Assert.AreEqual(text, WebTextCodec.URLDecode(encoded));
        }

        [Test]
        public void UnescapeReturnsTheSameStringWhenThereIsNothingToDecode()
        {
            string plain = "with space";
            Assert.AreSame(plain, WWW.UnEscapeURL(plain));
            Assert.AreEqual("a b", WWW.UnEscapeURL("a+b"));
            Assert.AreEqual("", WWW.EscapeURL("", null));
            Assert.IsNull(WWW.EscapeURL("x", null));
            Assert.IsNull(WWW.EscapeURL(null));
        }

        [Test]
        public void QuotedPrintableUsesUpperCaseDigitsAndUnderscores()
        {
            Assert.AreEqual("a_=3D=C3=A9", WebTextCodec.QPEncode("a =\u00e9"));
            Assert.AreEqual("a =\u00e9", WebTextCodec.QPDecode("a_=3D=C3=A9"));
            Assert.IsTrue(WebTextCodec.SevenBitClean("plain text"));
            Assert.IsFalse(WebTextCodec.SevenBitClean("tab\there"));
        }
    }
}
