using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Texts and overlays a screen covers: while a screen stands over the room (the badge screen, the pause
    // menu), the texts and overlay effects (a lesson's pointing hand) shown on a sorting layer it covers are
    // not drawn, and come back when it is put away; one shown on that layer meanwhile starts hidden. The
    // room's prompts ("Prompt": a lesson's hint and hand waiting for a tap in the room) would otherwise draw
    // over the screen, as their layer draws in front of the room's.
    public partial class EffectsPresenter
    {
        // How many screens cover each layer: the pause menu may stand over the badge screen, and putting it
        // away leaves the badge screen's cover.
        readonly Dictionary<string, int> coveredLayers = new Dictionary<string, int>();
        // The sorting layer each shown text was given: a renderer reads back only the layers the game names
        // in its settings.
        readonly Dictionary<sp2dTextMesh, string> layersOfTexts = new Dictionary<sp2dTextMesh, string>();
        readonly Dictionary<OverlayEffect, string> layersOfEffects = new Dictionary<OverlayEffect, string>();
        // The renderers a covered effect had drawn, drawn again when it is uncovered (a drag's hand keeps
        // its glow off).
        readonly Dictionary<OverlayEffect, List<Renderer>> hiddenRenderers = new Dictionary<OverlayEffect, List<Renderer>>();

        public void SetLayerCovered(string sortingLayer, bool covered)
        {
            if (sortingLayer == null)
                return;
            int count;
            coveredLayers.TryGetValue(sortingLayer, out count);
            if (!covered && count == 0)
                return;
            count += covered ? 1 : -1;
            if (count > 0)
                coveredLayers[sortingLayer] = count;
            else
                coveredLayers.Remove(sortingLayer);
            if (count != (covered ? 1 : 0))
                return;
            foreach (KeyValuePair<sp2dTextMesh, string> shown in layersOfTexts)
                if (shown.Value == sortingLayer)
                    SetDrawn(shown.Key, !covered);
            foreach (KeyValuePair<OverlayEffect, string> shown in layersOfEffects)
                if (shown.Value == sortingLayer)
                    SetDrawn(shown.Key, !covered);
        }

        public bool IsLayerCovered(string sortingLayer) { return sortingLayer != null && coveredLayers.ContainsKey(sortingLayer); }

        void NoteLayer(sp2dTextMesh mesh, string sortingLayer)
        {
            layersOfTexts[mesh] = sortingLayer;
            SetDrawn(mesh, !IsLayerCovered(sortingLayer));
        }

        // A text handed back to the pool is drawn again when it is next shown.
        void ForgetLayer(sp2dTextMesh mesh)
        {
            if (layersOfTexts.Remove(mesh))
                SetDrawn(mesh, true);
        }

        // An effect out of the pool again is drawn as its new layer says, whatever its last showing was.
        void NoteLayer(OverlayEffect effect, string sortingLayer)
        {
            if (!effect)
                return;
            SetDrawn(effect, true);
            layersOfEffects[effect] = sortingLayer;
            SetDrawn(effect, !IsLayerCovered(sortingLayer));
        }

        void SetDrawn(OverlayEffect effect, bool drawn)
        {
            List<Renderer> hidden;
            if (!effect || hiddenRenderers.TryGetValue(effect, out hidden) != drawn)
                return;
            if (drawn)
            {
                hiddenRenderers.Remove(effect);
                foreach (Renderer shown in hidden)
                    if (shown)
                        shown.enabled = true;
                return;
            }
            hidden = new List<Renderer>();
            foreach (Renderer shown in effect.GetComponentsInChildren<Renderer>(true))
                if (shown.enabled)
                {
                    shown.enabled = false;
                    hidden.Add(shown);
                }
            hiddenRenderers[effect] = hidden;
        }

        static void SetDrawn(sp2dTextMesh mesh, bool drawn)
        {
            Renderer meshRenderer = mesh ? mesh.GetComponent<Renderer>() : null;
            if (meshRenderer)
                meshRenderer.enabled = drawn;
        }
    }
}
