using NorvoEngine;

// Drives the z of a Vector3 member; see Vector3XPlugin.
public class Vector3ZPlugin : Vector3XPlugin
{
    public Vector3ZPlugin(float end) : base(end) { }
    public Vector3ZPlugin(float end, EaseKind easeKind) : base(end, easeKind) { }
    public Vector3ZPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public Vector3ZPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector3ZPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    internal override int PartId() { return 3; }
    internal override float Component(Vector3 value) { return value.z; }

    internal override Vector3 WithComponent(Vector3 value, float component)
    {
        value.z = component;
        return value;
    }
}
