using System;
using NorvoEngine;

public static class LerpworkUtils
{
    // The object's text form after its last '.', as a class's short name; empty for null.
    public static string ShortTypeName(object value)
    {
        string text = value != null ? value.ToString() : null;
        if (text == null)
            return string.Empty;
        return text.Substring(text.LastIndexOf('.') + 1);
    }

    // The rotation of the matrix's upper 3x3 part. Each square root's argument is clamped at 0, so a
    // matrix with some scale or shear still gives a finite quaternion.
    public static Quaternion QuaternionFromMatrix(Matrix4x4 m)
    {
        Quaternion q = new Quaternion();
        q.w = (float)(Math.Sqrt(Math.Max(0.0, 1.0 + m[0, 0] + m[1, 1] + m[2, 2])) * 0.5);
        q.x = (float)(Math.Sqrt(Math.Max(0.0, 1.0 + m[0, 0] - m[1, 1] - m[2, 2])) * 0.5);
        q.y = (float)(Math.Sqrt(Math.Max(0.0, 1.0 - m[0, 0] + m[1, 1] - m[2, 2])) * 0.5);
        q.z = (float)(Math.Sqrt(Math.Max(0.0, 1.0 - m[0, 0] - m[1, 1] + m[2, 2])) * 0.5);
        q.x *= Mathf.Sign(q.x * (m[2, 1] - m[1, 2]));
        q.y *= Mathf.Sign(q.y * (m[0, 2] - m[2, 0]));
        q.z *= Mathf.Sign(q.z * (m[1, 0] - m[0, 1]));
        return q;
    }
}
