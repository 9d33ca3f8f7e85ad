using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The checks of the TextWidthFitters whose text mesh announced a set since the last frame (or that
    // were enabled since), run in one update of one hidden object kept across scene loads. A fitter is
    // queued at most once; a fitter disabled meanwhile is dropped from the queue, and one queued during
    // the pass (a fit that sets another fitter's text) is checked in the next frame. Main thread only.
    class TextWidthFitterPass : MonoBehaviour
    {
        const string kObjectName = "@TextWidthFitterPass";
        const HideFlags kPassFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

        static TextWidthFitter[] queued = new TextWidthFitter[16];
        static TextWidthFitter[] checking = new TextWidthFitter[16];
        static int count;
        static TextWidthFitterPass instance;

        public static void Queue(TextWidthFitter fitter)
        {
            if (!instance)
            {
                var holder = new GameObject(kObjectName);
                holder.hideFlags = kPassFlags;
                instance = holder.AddComponent<TextWidthFitterPass>();
                DontDestroyOnLoad(holder);
            }
            if (fitter.queuedForCheck)
                return;
            if (count == queued.Length)
                System.Array.Resize(ref queued, count * 2);
            fitter.queuedForCheck = true;
            queued[count++] = fitter;
        }

        // Its entry stays in the queue and is skipped.
        public static void Remove(TextWidthFitter fitter) { fitter.queuedForCheck = false; }

        void Update()
        {
            int n = count;
            if (n == 0)
                return;
            TextWidthFitter[] batch = queued;
            queued = checking;
            checking = batch;
            count = 0;
            for (int i = 0; i < n; ++i)
            {
                TextWidthFitter fitter = batch[i];
                batch[i] = null;
                if (!fitter.queuedForCheck)
                    continue;
                fitter.queuedForCheck = false;
                Check(fitter);
            }
        }

        static void Check(TextWidthFitter fitter)
        {
            sp2dTextMesh mesh = fitter.textMesh;
            if (!mesh)
                return;
            sp2dTextMeshSettings settings = mesh.settings;
            if (settings.text == fitter.lastText && settings.scale.x == fitter.lastScale.x &&
                settings.scale.y == fitter.lastScale.y && settings.scale.z == fitter.lastScale.z)
                return;
            fitter.Refit();
        }
    }
}
