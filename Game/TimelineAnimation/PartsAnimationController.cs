using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // A character whose clips all drive one shared set of character layer parts under a parts root: a
    // switch hands the parts from the old clip's records to the new clip's instead of showing other
    // objects. Exactly one clip is bound to the parts at a time; the parts of any other clip are inactive
    // and hold no record and no owner. It also owns a tinted copy of the parts' material.
    public class PartsAnimationController : CharacterAnimationController
    {
        public const string kMaterialColorProperty = CompMaterialUtil.kTintColorProperty;
        const HideFlags kHideInHierarchy = (HideFlags)1;

        public Transform partsRoot;
        protected List<CharacterLayer> parts = new List<CharacterLayer>();
        Material currentMaterial;
        Material sourceMaterial;
        Material tintedMaterial;
        Color materialColor = new Color(0f, 0f, 0f, 0f);
        public bool refreshPartsOnSwitch;
        public Color partTint = Color.white;

        public override void ValidateClips()
        {
            for (int i = clips.Count - 1; i >= 0; --i)
                if (clips[i] == null || !clips[i].animation || clips[i].animation.transform.parent != CachedTransform)
                    clips.RemoveAt(i);
            if (clips.Count == 0)
            {
                defaultClip = null;
                if (partsRoot)
                    Object.DestroyImmediate(partsRoot.gameObject);
                partsRoot = null;
                return;
            }
            if (!clips.Exists(entry => entry.isDefault))
            {
                clips[0].isDefault = true;
                defaultClip = clips[0];
            }
            CompClipEntry marked = clips.Find(entry => entry.isDefault);
            List<TimelineLayer> defaultLayers = marked.animation.LayerObjects;
            foreach (CompClipEntry entry in clips)
            {
                CompositeAnimation animation = entry.animation;
                animation.playOnStart = false;
                if (entry != marked)
                {
                    foreach (TimelineLayer layer in animation.LayerObjects)
                        if (layer && !defaultLayers.Contains(layer))
                            Unbind(layer);
                    animation.gameObject.SetActive(false);
                }
                else
                {
                    BindLayers(animation, false);
                    animation.gameObject.SetActive(true);
                }
                animation.gameObject.hideFlags = hideClipObjects ? kHideInHierarchy : HideFlags.None;
            }
            marked.animation.ApplyFrame();
        }

        public override void Play(string clipName, bool force, bool interruptibleClip, bool clearQueue)
        {
            CompClipEntry entry = GetClip(clipName);
            if (entry == null || !entry.animation)
            {
                Debug.LogError("'" + clipName + "'" + kUnknownClipError);
                return;
            }
            if (!(force || entry != currentClip) || !interruptible)
                return;
            if (clearQueue)
                playQueue.Clear();
            if (currentClip != null && currentClip.animation)
            {
                CompositeAnimation old = currentClip.animation;
                old.Finished -= ClipFinishedHandler;
                old.Stop(false);
                foreach (TimelineLayer layer in old.LayerObjects)
                    if (layer)
                        Unbind(layer);
                old.gameObject.SetActive(false);
            }
            PrepareEntry(entry, interruptibleClip);
            BindLayers(entry.animation, true);
            entry.animation.gameObject.SetActive(true);
            entry.animation.PlayFromFrame(0);
            currentClip = entry;
            ApplyCharacterSettings();
            RaiseClipStarted();
        }

        public override bool AddClip(CompositeAnimation animation)
        {
            if (clips.Exists(entry => entry.animation == animation))
                return false;
            var added = new CompClipEntry();
            added.animation = animation;
            added.name = animation.name;
            animation.transform.localPosition = Vector3.zero;
            added.wrapMode = animation.loop ? CompClipEntry.kLoop : 0;
            animation.playOnStart = false;
            if (clips.Count == 0)
                SetDefaultClip(added);
            clips.Add(added);
            return true;
        }

        public override void BuildClipTable()
        {
            base.BuildClipTable();
            parts = new List<CharacterLayer>();
            if (!partsRoot)
                return;
            foreach (Transform child in partsRoot)
            {
                var part = child.GetComponent<CharacterLayer>();
                if (!part)
                    continue;
                parts.Add(part);
                var sprite = part.GetSprite();
                if (sprite && !sprite.gameObject.activeSelf)
                {
                    sprite.gameObject.SetActive(true);
                    sprite.gameObject.SetActive(false);
                }
                part.SetSortingOrder(sortingOrder);
                if (!sourceMaterial)
                {
                    Renderer drawn = part.content ? part.content.GetComponent<Renderer>() : null;
                    sourceMaterial = drawn ? drawn.sharedMaterial : null;
                    currentMaterial = sourceMaterial;
                }
            }
        }

        void BindLayers(CompositeAnimation animation, bool setMaterial)
        {
            List<TimelineLayer> layers = animation.LayerObjects;
            List<CompLayer> records = animation.LayerRecords;
            for (int i = 0; i < layers.Count; ++i)
            {
                var part = layers[i] as CharacterLayer;
                if (!part)
                    continue;
                part.SetLayerData(i < records.Count ? records[i] : null);
                part.SetOwner(animation);
                if (refreshPartsOnSwitch && part.layerData != null)
                {
                    part.LoadContent();
                    part.gameObject.name = part.layerData.name;
                }
                part.gameObject.SetActive(true);
                if (setMaterial)
                    part.SetMaterial(currentMaterial);
            }
        }

        static void Unbind(TimelineLayer layer)
        {
            layer.gameObject.SetActive(false);
            layer.SetLayerData(null);
            layer.SetOwner(null);
        }

        public void SetMaterialColor(Color color)
        {
            if (!tintedMaterial)
            {
                if (!sourceMaterial)
                    foreach (CharacterLayer part in parts)
                    {
                        Renderer drawn = part && part.content ? part.content.GetComponent<Renderer>() : null;
                        if (drawn && drawn.sharedMaterial)
                        {
                            sourceMaterial = drawn.sharedMaterial;
                            currentMaterial = sourceMaterial;
                            break;
                        }
                    }
                if (!sourceMaterial)
                    return;
                tintedMaterial = (Material)Object.Instantiate(sourceMaterial);
                materialColor = tintedMaterial.GetColor(kMaterialColorProperty);
            }
            if (color != materialColor)
            {
                materialColor = color;
                tintedMaterial.SetColor(kMaterialColorProperty, color);
            }
            if (currentMaterial != tintedMaterial)
            {
                currentMaterial = tintedMaterial;
                SetPartsMaterial(currentMaterial);
            }
        }

        public void RestoreMaterial()
        {
            if (currentMaterial == sourceMaterial)
                return;
            currentMaterial = sourceMaterial;
            SetPartsMaterial(currentMaterial);
        }

        public void ReleaseMaterial()
        {
            RestoreMaterial();
            if (tintedMaterial)
                Object.DestroyImmediate(tintedMaterial);
            tintedMaterial = null;
        }

        void SetPartsMaterial(Material material)
        {
            foreach (CharacterLayer part in parts)
                if (part)
                    part.SetMaterial(material);
        }

        public void SetPartTint(Color color)
        {
            if (color == partTint)
                return;
            partTint = color;
            foreach (CharacterLayer part in parts)
                if (part)
                    part.SetColor(color);
        }

        void OnDestroy()
        {
            if (tintedMaterial)
                Object.DestroyImmediate(tintedMaterial);
        }

        public bool RefreshPartsOnSwitch { get { return refreshPartsOnSwitch; } }
        public List<CharacterLayer> Parts { get { return parts; } }
        public Material CurrentMaterial { get { return currentMaterial; } set { currentMaterial = value; } }
        public Material SourceMaterial { get { return sourceMaterial; } }
        public Material TintedMaterial { get { return tintedMaterial; } }
        public Color MaterialColor { get { return materialColor; } }
        public Color PartTint { get { return partTint; } }
    }
}
