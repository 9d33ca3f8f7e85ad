using System;
using System.Collections.Generic;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace NorvoTests
{
    // A small HTTP server on 127.0.0.1 for the web tests: each connection's request (head and a
    // Content-Length body) goes to the handler, whose bytes are written back before the close. A client
    // may go away at any point (a disposed request, one started and dropped by GetURL): that ends its
    // connection only, since an exception escaping this thread would end the whole test program.
    public sealed class LoopbackServer : IDisposable
    {
        public sealed class Request
        {
            public string method;
            public string target;
            public Dictionary<string, string> headers = new Dictionary<string, string>(StringComparer.OrdinalIgnoreCase);
            public byte[] body;
        }

        readonly TcpListener listener;
        readonly Func<Request, byte[]> handler;
        readonly Thread thread;
        volatile bool stopping;

        public LoopbackServer(Func<Request, byte[]> handler)
        {
            this.handler = handler;
            listener = new TcpListener(IPAddress.Loopback, 0);
            listener.Start();
            thread = new Thread(Serve);
            thread.IsBackground = true;
            thread.Start();
        }

        public int Port { get { return ((IPEndPoint)listener.LocalEndpoint).Port; } }

        public string Url(string path) { return "http://127.0.0.1:" + Port + path; }

        public static byte[] Reply(int status, string reason, byte[] body, string extraHeaders)
        {
            string head = "HTTP/1.1 " + status + " " + reason + "\r\n" + extraHeaders + "Content-Length: " + body.Length +
                          "\r\nConnection: close\r\n\r\n";
            byte[] headBytes = Encoding.ASCII.GetBytes(head);
            var all = new byte[headBytes.Length + body.Length];
            Buffer.BlockCopy(headBytes, 0, all, 0, headBytes.Length);
            Buffer.BlockCopy(body, 0, all, headBytes.Length, body.Length);
            return all;
        }

        void Serve()
        {
            while (!stopping)
            {
                if (!listener.Pending())
                {
                    Thread.Sleep(2);
                    continue;
                }
                try
                {
                    using (TcpClient client = listener.AcceptTcpClient())
                        Answer(client);
                }
                catch (IOException)
                {
                }
                catch (SocketException)
                {
                }
                catch (ObjectDisposedException)
                {
                }
            }
        }

        void Answer(TcpClient client)
        {
            client.ReceiveTimeout = 5000;
            client.SendTimeout = 5000;
            NetworkStream stream = client.GetStream();
            Request request = Read(stream);
            if (request == null)
                return;
            byte[] reply = handler(request);
            stream.Write(reply, 0, reply.Length);
        }

        static Request Read(NetworkStream stream)
        {
            var buffer = new MemoryStream();
            var chunk = new byte[4096];
            int headEnd = -1;
            while (headEnd < 0)
            {
                int got = stream.Read(chunk, 0, chunk.Length);
                if (got <= 0)
                    return null;
                buffer.Write(chunk, 0, got);
                headEnd = IndexOf(buffer.ToArray(), Encoding.ASCII.GetBytes("\r\n\r\n"));
            }
            byte[] all = buffer.ToArray();
            string[] lines = Encoding.ASCII.GetString(all, 0, headEnd).Split(new[] {"\r\n"}, StringSplitOptions.None);
            var request = new Request();
            string[] first = lines[0].Split(' ');
            request.method = first[0];
            request.target = first.Length > 1 ? first[1] : "";
            for (int i = 1; i < lines.Length; ++i)
            {
                int colon = lines[i].IndexOf(':');
                if (colon > 0)
                    request.headers[lines[i].Substring(0, colon)] = lines[i].Substring(colon + 1).Trim();
            }
            string lengthText;
            int length = request.headers.TryGetValue("Content-Length", out lengthText) ? int.Parse(lengthText) : 0;
            var body = new MemoryStream();
            body.Write(all, headEnd + 4, all.Length - headEnd - 4);
            while (body.Length < length)
            {
                int got = stream.Read(chunk, 0, chunk.Length);
                if (got <= 0)
                    break;
                body.Write(chunk, 0, got);
            }
            request.body = body.ToArray();
            return request;
        }

        public static int IndexOf(byte[] haystack, byte[] needle)
        {
            for (int i = 0; i + needle.Length <= haystack.Length; ++i)
            {
                int j = 0;
                while (j < needle.Length && haystack[i + j] == needle[j])
                    ++j;
                if (j == needle.Length)
                    return i;
            }
            return -1;
        }

        public void Dispose()
        {
            stopping = true;
            thread.Join();
            listener.Stop();
        }
    }
}
