// The colour properties of the engine's standard shaders; a member's name is the property's name.
public enum MaterialColorName
{
    _Color,
    _SpecColor,
    _Emission,
    _ReflectColor,
    _TintColor,
}
