// The integers the legacy animation calls pass through; their meaning belongs to the engine's animation code.
namespace NorvoEngine
{
    // How Play treats the other states: those of the same layer, or every layer.
    public enum PlayMode
    {
        StopSameLayer = 0,
        StopAll = 4,
    }

    // The older spelling of the play modes: Queue puts a copy behind the layer's states.
    public enum AnimationPlayMode
    {
        Stop = 0,
        Queue = 1,
        Mix = 2,
    }

    public enum QueueMode
    {
        CompleteOthers = 0,
        PlayNow = 2,
    }

    public enum WrapMode
    {
        Once = 1,
        Loop = 2,
        PingPong = 4,
        Default = 0,
        ClampForever = 8,
        Clamp = 1,
    }

    public enum AnimationBlendMode
    {
        Blend = 0,
        Additive = 1,
    }

    public enum AnimationCullingType
    {
        AlwaysAnimate = 0,
        BasedOnRenderers = 1,
    }
}
