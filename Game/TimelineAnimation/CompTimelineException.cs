using System;

namespace TimelineAnimation
{
    // A timeline text that cannot be read; the message says where.
    public class CompTimelineException : Exception
    {
        public CompTimelineException(string message) : base(message) { }
        public CompTimelineException(string message, Exception inner) : base(message, inner) { }
    }
}
