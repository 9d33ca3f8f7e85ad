// The body and headers of a web form: named text fields and binary parts, sent URL-encoded while the
// form has only fields and as multipart form data once it has a binary part.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace NorvoEngine
{
    public sealed class FormData
    {
        List<byte[]> formData;
        List<string> fieldNames;
        List<string> fileNames;
        List<string> types;
        byte[] boundary;
        bool containsFiles;

        public FormData()
        {
            formData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            types = new List<string>();
            boundary = NewBoundary();
        }

        // 40 letters and digits.
        static byte[] NewBoundary()
        {
            var result = new byte[40];
            for (int i = 0; i < 40; ++i)
            {
                int value = Random.Range(48, 110);
                if (value > 57)
                    value += 7;
                if (value > 90)
                    value += 6;
                result[i] = (byte)value;
            }
            return result;
        }

        public void AddField(string fieldName, string value) { AddField(fieldName, value, Encoding.UTF8); }

        public void AddField(string fieldName, string value, Encoding e)
        {
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            formData.Add(e.GetBytes(value));
            types.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i) { AddField(fieldName, i.ToString()); }

        public void AddBinaryData(string fieldName, byte[] contents) { AddBinaryData(fieldName, contents, null, null); }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName) { AddBinaryData(fieldName, contents, fileName, null); }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            containsFiles = true;
            bool isPng = contents.Length > 8 && contents[0] == 0x89 && contents[1] == 'P' && contents[2] == 'N' &&
                         contents[3] == 'G' && contents[4] == 13 && contents[5] == 10 && contents[6] == 26 &&
                         contents[7] == 10;
            if (fileName == null)
                fileName = fieldName + (isPng ? ".png" : ".dat");
            if (mimeType == null)
                mimeType = isPng ? "image/png" : "application/octet-stream";
            fieldNames.Add(fieldName);
            fileNames.Add(fileName);
            formData.Add(contents);
            types.Add(mimeType);
        }

        public Hashtable headers
        {
            get
            {
                var result = new Hashtable();
                if (containsFiles)
                {
                    KeepBoundaryOutOfParts();
                    result["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary) + "\"";
                }
                else
                    result["Content-Type"] = "application/x-www-form-urlencoded";
                return result;
            }
        }

        public byte[] data
        {
            get
            {
                if (!containsFiles)
                    return UrlEncodedBody();
                KeepBoundaryOutOfParts();
                return MultipartBody();
            }
        }

        byte[] UrlEncodedBody()
        {
            byte[] separator = WWW.DefaultEncoding.GetBytes("&");
            byte[] equals = WWW.DefaultEncoding.GetBytes("=");
            using (var stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; ++i)
                {
                    byte[] name = WebTextCodec.URLEncode(WWW.DefaultEncoding.GetBytes(fieldNames[i]));
                    byte[] value = WebTextCodec.URLEncode(formData[i]);
                    if (i > 0)
                        stream.Write(separator, 0, separator.Length);
                    stream.Write(name, 0, name.Length);
                    stream.Write(equals, 0, equals.Length);
                    stream.Write(value, 0, value.Length);
                }
                return stream.ToArray();
            }
        }

        // Names that are not plain seven-bit text, or that hold a quote or a backslash (which would end or
        // escape the quoted name), travel as an encoded word.
        static string HeaderValue(string value)
        {
            if (!WebTextCodec.SevenBitClean(value) || value.IndexOf("=?", StringComparison.Ordinal) > -1 ||
                value.IndexOf('"') > -1 || value.IndexOf('\\') > -1)
                return "=?" + Encoding.UTF8.WebName + "?Q?" + WebTextCodec.QPEncode(value, Encoding.UTF8) + "?=";
            return value;
        }

        byte[] MultipartBody()
        {
            byte[] dashes = WWW.DefaultEncoding.GetBytes("--");
            byte[] crlf = WWW.DefaultEncoding.GetBytes("\r\n");
            byte[] contentType = WWW.DefaultEncoding.GetBytes("Content-Type: ");
            byte[] disposition = WWW.DefaultEncoding.GetBytes("Content-disposition: form-data; name=\"");
            byte[] quote = WWW.DefaultEncoding.GetBytes("\"");
            byte[] fileNamePrefix = WWW.DefaultEncoding.GetBytes("; filename=\"");
            using (var stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; ++i)
                {
                    Write(stream, crlf, dashes, boundary, crlf);
                    Write(stream, contentType, Encoding.UTF8.GetBytes(types[i]), crlf);
                    Write(stream, disposition, Encoding.UTF8.GetBytes(HeaderValue(fieldNames[i])), quote);
                    if (fileNames[i] != null)
                        Write(stream, fileNamePrefix, Encoding.UTF8.GetBytes(HeaderValue(fileNames[i])), quote);
                    Write(stream, crlf, crlf, formData[i]);
                }
                Write(stream, crlf, dashes, boundary, dashes, crlf);
                return stream.ToArray();
            }
        }

        static void Write(MemoryStream stream, params byte[][] pieces)
        {
            foreach (byte[] piece in pieces)
                stream.Write(piece, 0, piece.Length);
        }

        // The boundary drawn at construction stays unless a part holds it, which would end that part
        // early: then another is drawn. Headers and data both ask here, so whichever is read first,
        // both name the same boundary.
        void KeepBoundaryOutOfParts()
        {
            while (PartsContain(boundary))
                boundary = NewBoundary();
        }

        bool PartsContain(byte[] marker)
        {
            for (int i = 0; i < formData.Count; ++i)
                if (Contains(formData[i], marker) || Contains(Encoding.UTF8.GetBytes(fieldNames[i] ?? ""), marker) ||
                    Contains(Encoding.UTF8.GetBytes(fileNames[i] ?? ""), marker) ||
                    Contains(Encoding.UTF8.GetBytes(types[i] ?? ""), marker))
                    return true;
            return false;
        }

        static bool Contains(byte[] haystack, byte[] needle)
        {
            for (int i = 0; i + needle.Length <= haystack.Length; ++i)
            {
                int j = 0;
                while (j < needle.Length && haystack[i + j] == needle[j])
                    ++j;
                if (j == needle.Length)
                    return true;
            }
            return false;
        }
    }
}
