using NorvoEngine;

namespace Flow
{
    // The two start-up calls that need the real loader and the real movie player. The bootstrap goes
    // through EngineStartupPlatform; a test puts a recording double in GameBootstrap.platform.
    public interface IStartupPlatform
    {
        IStartupLevelLoad LoadLevelAdditiveAsync(int index);
        void PlayFullScreenMovie(string path, Color background, FullScreenMovieControlMode controlMode,
                                 FullScreenMovieScalingMode scalingMode);
    }

    // A pending level load: its progress (0..1, held at 0.9 while activation is not allowed) and its
    // activation switch.
    public interface IStartupLevelLoad
    {
        float progress { get; }
        bool allowSceneActivation { set; }
    }
}
