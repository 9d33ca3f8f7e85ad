// Routes the runtime library's console output into the engine log.
using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace NorvoEngine
{
    public class NorvoLogWriter : TextWriter
    {
        public NorvoLogWriter() { }

        public static void Init() { Console.SetOut(new NorvoLogWriter()); }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value) { WriteStringToNorvoLog(value.ToString()); }

        public override void Write(string s) { WriteStringToNorvoLog(s); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void WriteStringToNorvoLog(string s);
    }
}
