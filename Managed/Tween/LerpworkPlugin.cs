// The base of the property plug-ins that a single-target tween drives, one per animated member. Only
// what the manager and the tween events refer to is here so far.
public abstract class LerpworkPlugin
{
}
