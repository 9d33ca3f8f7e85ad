using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Text;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Downloads its page from a coroutine and keeps what it read.
    public class PageReader : MonoBehaviour
    {
        public string text;
        public string error;
        public int stepsAfterYield;

        public IEnumerator Read(string url)
        {
            using (var www = new WWW(url))
            {
                yield return www;
                stepsAfterYield++;
                error = www.error;
                text = www.text;
            }
        }
    }

    [TestFixture]
    public class WWWTests
    {
        LoopbackServer server;
        readonly List<LoopbackServer.Request> requests = new List<LoopbackServer.Request>();

        [SetUp]
        public void StartServer()
        {
            requests.Clear();
            server = new LoopbackServer(request => {
                lock (requests)
                    requests.Add(request);
                if (request.target == "/missing")
                    return LoopbackServer.Reply(404, "Not Found", new byte[0], "");
                if (request.target == "/latin")
                    return LoopbackServer.Reply(200, "OK", Encoding.GetEncoding("iso-8859-1").GetBytes("caf\u00e9"),
                                                "Content-Type: text/plain; CHARSET=\"ISO-8859-1\"; format=flowed\r\n");
                if (request.target == "/echo")
                    return LoopbackServer.Reply(200, "OK", request.body,
                                                "X-Form-Type: " + request.headers["Content-Type"] + "\r\n");
                return LoopbackServer.Reply(200, "OK", Encoding.UTF8.GetBytes("page \u00e9"), "X-Answer: 42\r\n");
            });
        }

        [TearDown]
        public void StopServer() { server.Dispose(); }

        internal static void WaitDone(WWW www)
        {
            var clock = Stopwatch.StartNew();
            while (!www.isDone && clock.Elapsed.TotalSeconds < 20)
            {
                Frames.Run(1);
                Thread.Sleep(1);
            }
            Assert.IsTrue(www.isDone, "the download did not finish");
        }

        [Test]
        public void ACoroutineYieldsOnADownloadAndReadsItsText()
        {
            var gameObject = new GameObject("Reader");
            try
            {
                PageReader reader = gameObject.AddComponent<PageReader>();
                reader.StartCoroutine(reader.Read(server.Url("/page")));
                Assert.AreEqual(0, reader.stepsAfterYield, "the coroutine waits for the download");
                var clock = Stopwatch.StartNew();
                while (reader.stepsAfterYield == 0 && clock.Elapsed.TotalSeconds < 20)
                {
                    Frames.Run(1);
                    Thread.Sleep(1);
                }
                Assert.AreEqual(1, reader.stepsAfterYield);
                Assert.IsNull(reader.error);
                Assert.AreEqual("page \u00e9", reader.text, "UTF-8 without a charset");
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
            }
        }

        [Test]
        public void TextFollowsTheCharsetAndHeadersAreLookedUpInUpperCase()
        {
            using (var www = new WWW(server.Url("/latin")))
            {
                Assert.Throws<NorvoException>(() => { string unused = www.text; });
                Assert.AreEqual(0, www.bytes.Length, "bytes before the end are an empty array, not null");
                Assert.AreEqual(0, www.size);
                WaitDone(www);
                Assert.AreEqual("caf\u00e9", www.text);
                Assert.AreEqual(4, www.size);
                StringAssert.StartsWith("text/plain", www.responseHeaders["CONTENT-TYPE"]);
                Assert.AreEqual(server.Url("/latin"), www.url);
                Assert.AreEqual(1f, www.progress);
            }
            Assert.AreEqual("4.6.3f1", requests[0].headers["X-Norvo-Version"]);
        }

        [Test]
        public void ANotFoundPageReportsTheStatusAsError()
        {
            using (var www = new WWW(server.Url("/missing")))
            {
                WaitDone(www);
                Assert.AreEqual("404: not found", www.error);
            }
        }

        [Test]
        public void ADisposedRequestRaisesOnEveryRead()
        {
            var www = new WWW(server.Url("/page"));
            www.Dispose();
            www.Dispose();
            var e = Assert.Throws<NullReferenceException>(() => { bool unused = www.isDone; });
            Assert.AreEqual("WWW class has already been disposed.", e.Message);
            Assert.Throws<NullReferenceException>(() => { byte[] unused = www.bytes; });
        }

        [Test]
        public void AUrlEncodedFormIsPostedWithItsContentType()
        {
            var form = new FormData();
            form.AddField("name", "caf\u00e9 x");
            form.AddField("count", 3);
            using (var www = new WWW(server.Url("/echo"), form))
            {
                WaitDone(www);
                Assert.AreEqual("name=caf%c3%a9+x&count=3", www.text);
                Assert.AreEqual("application/x-www-form-urlencoded", www.responseHeaders["X-FORM-TYPE"]);
            }
            Assert.AreEqual("POST", requests[0].method);
        }

        [Test]
        public void AMultipartFormIsPostedWithItsBoundary()
        {
            var form = new FormData();
            form.AddField("plain", "text");
            form.AddBinaryData("file", new byte[] {1, 2, 3});
            using (var www = new WWW(server.Url("/echo"), form))
            {
                WaitDone(www);
                string type = www.responseHeaders["X-FORM-TYPE"];
                StringAssert.StartsWith("multipart/form-data; boundary=\"", type);
                string boundary = type.Substring(type.IndexOf('"') + 1).TrimEnd('"');
                string body = Encoding.ASCII.GetString(www.bytes);
                StringAssert.Contains("--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n", body);
                StringAssert.Contains("Content-disposition: form-data; name=\"file\"; filename=\"file.dat\"", body);
                StringAssert.EndsWith("\r\n--" + boundary + "--\r\n", body);
            }
        }

        [Test]
        public void GetUrlDoesNotWaitAndCachingAnswersItsFixedValues()
        {
            Assert.AreEqual("", WWW.GetURL(server.Url("/page")));
            Assert.IsFalse(Caching.DeleteFromCache("http://x/"));
            Assert.AreEqual(-1, Caching.GetVersionFromCache("http://x/"));
            LogCapture.Start();
            Caching.expirationDelay = 20000000;
            string log = LogCapture.Stop();
            Assert.AreEqual(12960000, Caching.expirationDelay);
            StringAssert.Contains("Cache expiration may not be higher then 12960000", log);
        }
    }
}
