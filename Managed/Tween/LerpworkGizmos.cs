using System.Collections.Generic;

// The host component's gizmo message: the paths of running path tweens, drawn only when asked for
// (the player draws no gizmos at all).
public partial class Lerpwork
{
    void OnDrawGizmos()
    {
        if (s_Running == null || !ShowPathGizmos)
            return;
        List<LerpworkPlugin> plugins = CollectPlugins();
        for (int i = 0; i < plugins.Count; ++i)
        {
            PathPlugin path = plugins[i] as PathPlugin;
            if (path != null && path.path != null)
                path.path.DrawGizmos(path.pathFraction, false);
        }
    }
}
