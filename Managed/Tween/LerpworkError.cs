using System;

// The library's own exception.
public class LerpworkError : Exception
{
    public LerpworkError(string message) : base(message) { }
}
