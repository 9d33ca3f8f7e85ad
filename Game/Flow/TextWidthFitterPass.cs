using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The per-frame check of every enabled TextWidthFitter, run in one update of one hidden object kept
    // across scene loads, so that a screen full of fitters costs one script call a frame instead of one
    // per fitter, and an unchanged text a few field reads. Fitters enter the array while enabled (each
    // knows its slot, so leaving costs no search; the last fitter takes the freed slot). Main thread only.
    class TextWidthFitterPass : MonoBehaviour
    {
        const string kObjectName = "@TextWidthFitterPass";
        const HideFlags kPassFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

        static TextWidthFitter[] fitters = new TextWidthFitter[16];
        static int count;
        static TextWidthFitterPass instance;

        public static void Add(TextWidthFitter fitter)
        {
            if (!instance)
            {
                var holder = new GameObject(kObjectName);
                holder.hideFlags = kPassFlags;
                instance = holder.AddComponent<TextWidthFitterPass>();
                DontDestroyOnLoad(holder);
            }
            if (fitter.passSlot >= 0)
                return;
            if (count == fitters.Length)
                System.Array.Resize(ref fitters, count * 2);
            fitter.passSlot = count;
            fitters[count++] = fitter;
        }

        public static void Remove(TextWidthFitter fitter)
        {
            int slot = fitter.passSlot;
            if (slot < 0 || slot >= count || fitters[slot] != fitter)
                return;
            TextWidthFitter last = fitters[--count];
            fitters[slot] = last;
            last.passSlot = slot;
            fitters[count] = null;
            fitter.passSlot = -1;
        }

        // A fit that disables another fitter moves the last one into its slot; that one is checked in
        // the next frame.
        void Update()
        {
            TextWidthFitter[] all = fitters;
            for (int i = 0; i < count; ++i)
            {
                TextWidthFitter fitter = all[i];
                sp2dTextMesh mesh = fitter.textMesh;
                if ((object)mesh == null)
                    continue;
                sp2dTextMeshSettings settings = mesh.settings;
                string text = settings.text;
                if ((ReferenceEquals(text, fitter.lastText) || text == fitter.lastText) &&
                    settings.scale.x == fitter.lastScale.x && settings.scale.y == fitter.lastScale.y &&
                    settings.scale.z == fitter.lastScale.z)
                    continue;
                if (mesh)
                    fitter.Refit();
            }
        }
    }
}
