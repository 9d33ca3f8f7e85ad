// The Transform placement properties a plug-in reads and writes through the property itself rather than by
// reflection.
internal enum TransformMember : byte
{
    None,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
}
