using NorvoEngine;

// Drives the y of a Vector3 member; see Vector3XPlugin.
public class Vector3YPlugin : Vector3XPlugin
{
    public Vector3YPlugin(float end) : base(end) { }
    public Vector3YPlugin(float end, EaseKind easeKind) : base(end, easeKind) { }
    public Vector3YPlugin(float end, bool isRelative) : base(end, isRelative) { }
    public Vector3YPlugin(float end, EaseKind easeKind, bool isRelative) : base(end, easeKind, isRelative) { }
    public Vector3YPlugin(float end, AnimationCurve easeCurve, bool isRelative) : base(end, easeCurve, isRelative) { }

    internal override int PartId() { return 2; }
    internal override float Component(Vector3 value) { return value.y; }

    internal override Vector3 WithComponent(Vector3 value, float component)
    {
        value.y = component;
        return value;
    }
}
