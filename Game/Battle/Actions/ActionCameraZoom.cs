using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Beside an action on its prefab: moves the battle camera towards a focus point of the action and
    // zooms in, and later back to where it was. The sequences wait scaled seconds.
    public class ActionCameraZoom : MonoBehaviour
    {
        public const int kFocusSaved = 0;
        public const int kFocusUser = 1;
        public const int kFocusTargets = 2;
        public const int kFocusUserStrike = 3;
        public const int kFocusTargetsStrike = 4;

        public BattleAction action;
        public int focusMode;
        public Vector2 focusOffset; // x away from the saved offset's x, y up
        public float zoomAmount = 1.1f;
        public float zoomInDelay;
        public float zoomInDuration = 0.4f;
        public int zoomInEase = 3;
        public float zoomOutDelay;
        public float zoomOutDuration = 0.4f;
        public int zoomOutEase = 3;
        Vector3 savedOffset;
        float savedZoomOffset;

        void Awake()
        {
            if (!action)
                action = GetComponent<BattleAction>();
        }

        // A world point, or the saved offset itself in the saved mode. A world point is measured against the
        // camera's x (the rig's base, resting on the room or stage shown, plus the saved offset).
        public Vector3 GetFocusPoint()
        {
            Vector3 point = FocusPoint();
            float reference = savedOffset.x + (focusMode == kFocusSaved ? 0f : RigBase().x);
            float away = point.x >= reference ? focusOffset.x : -focusOffset.x;
            return new Vector3(point.x + away, point.y + focusOffset.y, point.z);
        }

        static Vector3 RigBase()
        {
            CameraRig rig = CameraRig.GetInstance();
            return rig ? rig.GetBasePosition() : Vector3.zero;
        }

        // The focus as the rig's offset: a world point less the base, so the camera stands on it.
        Vector3 FocusOffset()
        {
            Vector3 point = GetFocusPoint();
            if (focusMode == kFocusSaved)
                return point;
            Vector3 rest = RigBase();
            return new Vector3(point.x - rest.x, point.y - rest.y, point.z);
        }

        Vector3 FocusPoint()
        {
            BattleCharacter user = action ? action.GetUser() : null;
            List<BattleCharacter> targets = action ? action.GetTargets() : null;
            switch (focusMode)
            {
            case kFocusUser:
                return user ? user.transform.position : savedOffset;
            case kFocusTargets:
                return Mean(targets, false);
            case kFocusUserStrike:
                return user ? user.GetStrikePosition() : savedOffset;
            case kFocusTargetsStrike:
                return Mean(targets, true);
            case kFocusSaved:
                return savedOffset;
            default:
                return Vector3.zero; // a mode outside 0 to 4 looks at the world's origin
            }
        }

        Vector3 Mean(List<BattleCharacter> characters, bool strikePositions)
        {
            Vector3 sum = Vector3.zero;
            int n = 0;
            if (characters != null)
                foreach (BattleCharacter character in characters)
                    if (character)
                    {
                        sum += strikePositions ? character.GetStrikePosition() : character.transform.position;
                        ++n;
                    }
            // Only x and y are averaged: the depth stays the sum, as the camera's framing reads no depth.
            return n > 0 ? new Vector3(sum.x / n, sum.y / n, sum.z) : savedOffset;
        }

        public IEnumerator ZoomIn()
        {
            yield return new WaitForSeconds(zoomInDelay);
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
            {
                Debug.LogError("ActionCameraZoom " + name + ": no camera rig to zoom");
                yield break;
            }
            savedOffset = rig.GetOffset();
            savedZoomOffset = rig.GetZoomOffset();
            TweenRig(rig, zoomAmount, FocusOffset(), zoomInDuration, zoomInEase);
            yield return new WaitForSeconds(zoomInDuration);
        }

        public IEnumerator ZoomOut()
        {
            yield return new WaitForSeconds(zoomOutDelay);
            CameraRig rig = CameraRig.GetInstance();
            if (!rig)
                yield break;
            TweenRig(rig, savedZoomOffset, savedOffset, zoomOutDuration, zoomOutEase);
            yield return new WaitForSeconds(zoomOutDuration);
        }

        // The zoom's and the offset's tweens, kept with their parameters and played again by every zoom in
        // and out of the action.
        LerpworkParams zoomParameters, offsetParameters;
        LerpworkTweener zoomTween, offsetTween;

        void TweenRig(CameraRig rig, float zoomOffset, Vector3 offset, float duration, int ease)
        {
            if (zoomParameters == null)
            {
                zoomParameters = new LerpworkParams();
                offsetParameters = new LerpworkParams();
            }
            zoomTween = Lerpwork.ToKept(zoomTween, rig, duration,
                                        zoomParameters.ReplaceProps(CameraRig.kZoomOffsetProperty, zoomOffset)
                                            .Ease((EaseKind)ease));
            offsetTween = Lerpwork.ToKept(offsetTween, rig, duration,
                                          offsetParameters.ReplaceProps(CameraRig.kOffsetProperty, offset)
                                              .Ease((EaseKind)ease));
        }

        void OnDestroy()
        {
            Lerpwork.DropKept(zoomTween);
            Lerpwork.DropKept(offsetTween);
        }
    }
}
