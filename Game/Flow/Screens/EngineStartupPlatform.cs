using NorvoEngine;

namespace Flow
{
    // The engine's own level loader and full-screen movie player.
    public class EngineStartupPlatform : IStartupPlatform
    {
        class EngineLevelLoad : IStartupLevelLoad
        {
            readonly AsyncOperation operation;

            public EngineLevelLoad(AsyncOperation operation) { this.operation = operation; }

            // A load the engine refused counts as finished, so start-up does not wait for ever.
            public float progress { get { return operation != null ? operation.progress : 1f; } }

            public bool allowSceneActivation
            {
                set
                {
                    if (operation != null)
                        operation.allowSceneActivation = value;
                }
            }
        }

        public IStartupLevelLoad LoadLevelAdditiveAsync(int index)
        {
            return new EngineLevelLoad(Application.LoadLevelAdditiveAsync(index));
        }

        public void PlayFullScreenMovie(string path, Color background, FullScreenMovieControlMode controlMode,
                                        FullScreenMovieScalingMode scalingMode)
        {
            Handheld.PlayFullScreenMovie(path, background, controlMode, scalingMode);
        }
    }
}
