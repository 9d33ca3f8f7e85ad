// A web request of the engine: a GET, or a POST when data is given. Scripts create it, poll isDone or
// progress (usually by yielding it from a coroutine) and then read the answer. Nothing here waits for
// the download; every read reports the state at the moment of the call.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace NorvoEngine
{
    public sealed class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        const string kNotDone = "WWW is not ready downloading yet";
        const string kStatusLinePrefix = "HTTP/";
        const string kStatusKey = "STATUS";
        const string kHeaderSeparator = ": ";

        public WWW(string url) { InitWWW(url, null, null); }

        // The body is taken first: a multipart form may choose its boundary while building it.
        public WWW(string url, FormData form)
        {
            byte[] body = form.data;
            InitWWW(url, body, FlattenedHeadersFrom(form.headers));
        }

        public WWW(string url, byte[] postData) { InitWWW(url, postData, null); }

        public WWW(string url, byte[] postData, Hashtable headers)
        {
            InitWWW(url, postData, FlattenedHeadersFrom(headers));
        }

        public WWW(string url, byte[] postData, Dictionary<string, string> headers)
        {
            InitWWW(url, postData, FlattenedHeadersFrom(headers));
        }

        // A download through the engine's cache of downloaded archives, read through assetBundle only.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern WWW(string url, int version, uint crc);

        public void Dispose() { DestroyWWW(true); }

        ~WWW() { DestroyWWW(false); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void DestroyWWW(bool cancel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        static string[] FlattenedHeadersFrom(Hashtable headers)
        {
            if (headers == null)
                return null;
            var flat = new string[headers.Count * 2];
            int i = 0;
            foreach (DictionaryEntry entry in headers)
            {
                flat[i++] = entry.Key.ToString();
                flat[i++] = entry.Value.ToString();
            }
            return flat;
        }

        static string[] FlattenedHeadersFrom(Dictionary<string, string> headers)
        {
            if (headers == null)
                return null;
            var flat = new string[headers.Count * 2];
            int i = 0;
            foreach (KeyValuePair<string, string> entry in headers)
            {
                flat[i++] = entry.Key;
                flat[i++] = entry.Value;
            }
            return flat;
        }

        public static string EscapeURL(string s) { return EscapeURL(s, Encoding.UTF8); }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            if (e == null)
                return null;
            return WebTextCodec.URLEncode(s, e);
        }

        public static string UnEscapeURL(string s) { return UnEscapeURL(s, Encoding.UTF8); }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WebTextCodec.URLDecode(s, e);
        }

        internal static Encoding DefaultEncoding { get { return Encoding.ASCII; } }

        public static WWW LoadFromCacheOrDownload(string url, int version) { return LoadFromCacheOrDownload(url, version, 0); }

        public static WWW LoadFromCacheOrDownload(string url, int version, uint crc) { return new WWW(url, version, crc); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetURL(string url);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool enforceWebSecurityRestrictions();

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new NorvoException(kNotDone);
                return ParseHTTPHeaderString(responseHeadersString);
            }
        }

        extern string responseHeadersString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        internal static Dictionary<string, string> ParseHTTPHeaderString(string input)
        {
            if (input == null)
                throw new ArgumentException("input was null to ParseHTTPHeaderString");
            var result = new Dictionary<string, string>();
            var reader = new StringReader(input);
            int line = 0;
            for (string text = reader.ReadLine(); text != null; text = reader.ReadLine(), ++line)
            {
                if (line == 0 && text.StartsWith(kStatusLinePrefix, StringComparison.Ordinal))
                {
                    result[kStatusKey] = text;
                    continue;
                }
                int separator = text.IndexOf(kHeaderSeparator, StringComparison.Ordinal);
                if (separator == -1)
                    continue;
                result[text.Substring(0, separator).ToUpper()] = text.Substring(separator + kHeaderSeparator.Length);
            }
            return result;
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new NorvoException(kNotDone);
                byte[] raw = bytes;
                return GetTextEncoder().GetString(raw, 0, raw.Length);
            }
        }

        public string data { get { return text; } }

        Encoding GetTextEncoder()
        {
            string contentType;
            if (!responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
                return Encoding.UTF8;
            int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
            if (charset == -1)
                return Encoding.UTF8;
            int equals = contentType.IndexOf('=', charset);
            if (equals == -1)
                return Encoding.UTF8;
            // Cut at the next parameter first: a quoted value followed by more parameters keeps no quote.
            string name = contentType.Substring(equals + 1);
            int semicolon = name.IndexOf(';');
            if (semicolon > -1)
                name = name.Substring(0, semicolon);
            name = name.Trim().Trim('\'', '"').Trim();
            try
            {
                return Encoding.GetEncoding(name);
            }
            catch (Exception)
            {
                Debug.Log("Unsupported encoding: '" + name + "'");
                return Encoding.UTF8;
            }
        }

        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int size { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string error { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string url { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float progress { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float uploadProgress { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int bytesDownloaded { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A new texture of the downloaded image each time; before the download is done, an 8 x 8
        // placeholder.
        public Texture2D texture { get { return GetTexture(false); } }
        public Texture2D textureNonReadable { get { return GetTexture(true); } }

        // Does not wait: the texture is the placeholder until the request is done.
        public static Texture2D GetTextureFromURL(string url) { return new WWW(url).texture; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadImageIntoTexture(Texture2D tex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Texture2D GetTexture(bool markNonReadable);

        // A new clip of the download each time; a streamed one plays what has arrived when it starts.
        public AudioClip audioClip { get { return GetAudioClip(true); } }
        public AudioClip GetAudioClip(bool threeD) { return GetAudioClip(threeD, false); }
        public AudioClip GetAudioClip(bool threeD, bool stream) { return GetAudioClip(threeD, stream, AudioType.UNKNOWN); }
        public AudioClip GetAudioClip(bool threeD, bool stream, AudioType audioType)
        {
            return GetAudioClipInternal(threeD, stream, false, audioType);
        }
        public AudioClip audioClipCompressed { get { return GetAudioClipCompressed(true); } }
        public AudioClip GetAudioClipCompressed(bool threeD) { return GetAudioClipCompressed(threeD, AudioType.UNKNOWN); }
        public AudioClip GetAudioClipCompressed(bool threeD, AudioType audioType)
        {
            return GetAudioClipInternal(threeD, false, true, audioType);
        }
        public extern AudioClip oggVorbis { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern AudioClip GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType);

        public extern ThreadPriority threadPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadNorvoWeb();
    }
}
