using NorvoEngine;

namespace TimelineAnimation
{
    // The clip controller of characters: keeps the presentation settings (sorting, depth, facing) and
    // pushes them into whichever clip becomes active, so switching clips never loses them.
    public class CharacterAnimationController : CompAnimationController
    {
        const float kFacedAwayYaw = 180f;

        public string sortingLayerName = "";
        // Copied to every clip added with AddClip.
        public float pivotX = 0.5f;
        public float pivotY = 0.5f;
        public int sortingOrder;
        public float depthOffset;
        public float depthSign = 1f;
        public bool facingFlipped;

        // The current clip's animation, else the default clip's; null when that is no character animation.
        public CharacterAnimation GetActiveAnimation()
        {
            CompClipEntry entry = currentClip != null && currentClip.animation ? currentClip : defaultClip;
            return entry != null ? entry.animation as CharacterAnimation : null;
        }

        public override void PlayDefault(bool force)
        {
            base.PlayDefault(force);
            ApplyCharacterSettings();
        }

        // The settings are pushed also when the request was ignored.
        public override void PlayAtFrame(string clipName, int frame, bool interruptibleClip)
        {
            base.PlayAtFrame(clipName, frame, interruptibleClip);
            ApplyCharacterSettings();
        }

        public override void Play(string clipName, bool force, bool interruptibleClip, bool clearQueue)
        {
            base.Play(clipName, force, interruptibleClip, clearQueue);
            ApplyCharacterSettings();
        }

        public override void Restart()
        {
            base.Restart();
            ApplyCharacterSettings();
        }

        public override bool AddClip(CompositeAnimation animation)
        {
            if (!base.AddClip(animation))
                return false;
            animation.transform.localPosition = Vector3.zero;
            animation.pivotX = pivotX;
            animation.pivotY = pivotY;
            animation.PositionContainer();
            return true;
        }

        protected void ApplyCharacterSettings()
        {
            CharacterAnimation active = GetActiveAnimation();
            if (!active)
                return;
            active.SetSortingOrder(sortingOrder);
            active.SetSortingLayerName(sortingLayerName);
            active.depthOffset = depthOffset;
            active.SetDepthSign(depthSign);
        }

        public bool IsQueued(string clipName) { return playQueue.Exists(request => request.clipName == clipName); }

        public void SetSortingLayerName(string layerName)
        {
            if (layerName == sortingLayerName)
                return;
            sortingLayerName = layerName;
            CharacterAnimation active = GetActiveAnimation();
            if (active)
                active.SetSortingLayerName(layerName);
        }

        public string GetSortingLayerName() { return sortingLayerName; }

        public void SetSortingOrder(int order)
        {
            sortingOrder = order;
            CharacterAnimation active = GetActiveAnimation();
            if (active)
                active.SetSortingOrder(order);
        }

        public int GetSortingOrder() { return sortingOrder; }

        public void SetDepthOffset(float offset)
        {
            if (offset == depthOffset)
                return;
            depthOffset = offset;
            CharacterAnimation active = GetActiveAnimation();
            if (active)
                active.depthOffset = offset;
        }

        public float GetDepthOffset() { return depthOffset; }

        public void SetDepthSign(float sign)
        {
            if (sign == depthSign)
                return;
            depthSign = sign;
            CharacterAnimation active = GetActiveAnimation();
            if (active)
                active.SetDepthSign(sign);
        }

        public float GetDepthSign() { return depthSign; }

        public void SetFacingFlipped(bool flipped)
        {
            if (flipped == facingFlipped)
                return;
            facingFlipped = flipped;
            Vector3 angles = CachedTransform.localEulerAngles;
            angles.y = flipped ? kFacedAwayYaw : 0f;
            CachedTransform.localRotation = Quaternion.Euler(angles);
            SetDepthSign(-depthSign);
        }

        public bool IsFacingFlipped() { return facingFlipped; }
    }
}
