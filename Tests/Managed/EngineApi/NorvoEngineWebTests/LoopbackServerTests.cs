using System.Net.Sockets;
using System.Text;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The web tests drop requests mid-way (disposed ones, GetURL's); the server must keep serving after.
    [TestFixture]
    public class LoopbackServerTests
    {
        [Test]
        public void AClientThatResetsItsConnectionLeavesTheServerServing()
        {
            using (var server = new LoopbackServer(r => LoopbackServer.Reply(200, "OK", new byte[100000], "")))
            {
                for (int i = 0; i < 8; ++i)
                {
                    var client = new TcpClient("127.0.0.1", server.Port);
                    byte[] request = Encoding.ASCII.GetBytes("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
                    client.GetStream().Write(request, 0, request.Length);
                    client.LingerState = new LingerOption(true, 0);
                    client.Close();
                }
                using (var www = new WWW(server.Url("/after")))
                {
                    WWWTests.WaitDone(www);
                    Assert.AreEqual(100000, www.bytes.Length);
                }
            }
        }
    }
}
