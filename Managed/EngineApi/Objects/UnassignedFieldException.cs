// A script used a serialized reference field that was never assigned.
using System;
using System.Runtime.Serialization;

namespace NorvoEngine
{
    [Serializable]
    public class UnassignedFieldException : SystemException
    {
        // E_POINTER: what scripts see as the result code of every engine misuse exception.
        const int kResult = unchecked((int)0x80004003);

        public UnassignedFieldException() : base(NorvoException.kDefaultMessage) { HResult = kResult; }
        public UnassignedFieldException(string message) : base(message) { HResult = kResult; }
        public UnassignedFieldException(string message, Exception innerException) : base(message, innerException) { HResult = kResult; }
        protected UnassignedFieldException(SerializationInfo info, StreamingContext context) : base(info, context) { }
    }
}
