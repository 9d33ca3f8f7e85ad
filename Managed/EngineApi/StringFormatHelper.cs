// The formatter behind the value types' ToString members.
using System;

namespace NorvoEngine
{
    internal sealed class StringFormatHelper
    {
        public static string Format(string format, params object[] args)
        {
            return String.Format(format, args);
        }
    }
}
