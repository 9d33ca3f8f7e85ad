using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;

namespace World
{
    // The gate's two warps: the party appearing at the gate, and the party walking into formation around
    // it and vanishing before the loading screen brings in the next scene.
    public partial class LevelExitGate
    {
        public const string kWarpClip = "Warp";
        public const string kDefaultSortingLayer = "Default";
        const float kWarpRevealSeconds = 0.3f; // the warp clip's time when the party appears or vanishes
        const float kAfterWalksSeconds = 0.5f;
        const float kBadgeFadeSeconds = 0.5f;
        static readonly Vector3 kWarpShake = new Vector3(0f, 0.5f, 0f);
        static readonly Vector3 kWarpPeakShake = new Vector3(0f, 1f, 0f);
        const float kShakeDying = 0.9f;
        const float kExitZoom = 1f; // the zoom the exit's camera ends at

        static List<PlayerCharacter> Party()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            return manager ? manager.party : new List<PlayerCharacter>();
        }

        static CameraShaker Shaker()
        {
            CameraRig rig = CameraRig.GetInstance();
            return rig ? rig.componentB : null;
        }

        void SetSortingLayer(sp2dBaseSprite sprite, string layer, int order)
        {
            Renderer drawn = sprite ? sprite.GetComponent<Renderer>() : null;
            if (!drawn)
                return;
            drawn.sortingLayerName = layer;
            if (order >= 0)
                drawn.sortingOrder = order;
        }

        void StartWarp()
        {
            if (warpAnimation)
            {
                warpAnimation.gameObject.SetActive(true);
                warpAnimation.Play(kWarpClip);
            }
            CameraShaker shaker = Shaker();
            if (shaker)
                shaker.StartShake(kWarpShake, false);
            SoundManager sounds = SoundManager.GetInstance();
            if (warpSound && sounds)
                sounds.PlayClip(warpSound, 1f, false, 0f, 128, null);
        }

        float WarpTime()
        {
            AnimationState state = warpAnimation ? warpAnimation[kWarpClip] : null;
            return state != null ? state.time : float.MaxValue;
        }

        void EndWarp()
        {
            CameraShaker shaker = Shaker();
            if (shaker)
                shaker.damping = kShakeDying;
            if (warpAnimation)
                warpAnimation.gameObject.SetActive(false);
        }

        void PeakShake()
        {
            CameraShaker shaker = Shaker();
            if (shaker)
                shaker.positionAmplitude = kWarpPeakShake;
        }

        static void ShowParty(List<PlayerCharacter> party, bool show)
        {
            foreach (PlayerCharacter member in party)
                if (member)
                    member.gameObject.SetActive(show);
        }

        public IEnumerator ArrivalRoutine()
        {
            List<PlayerCharacter> party = Party();
            for (int i = 0; i < party.Count && i < GateOffsets.Count; i++)
            {
                if (!party[i])
                    continue;
                party[i].gameObject.SetActive(false);
                party[i].transform.position = transform.position + GateOffsets[i];
            }
            SetSortingLayer(warpSprite, kDefaultSortingLayer, -1);
            StartWarp();
            while (WarpTime() < kWarpRevealSeconds)
                yield return null;
            PeakShake();
            if (idleObject)
                idleObject.gameObject.SetActive(false);
            ShowParty(party, true);
            while (warpAnimation && warpAnimation.isPlaying)
                yield return null;
            EndWarp();
            if (gateSprite)
                gateSprite.SetColor(new Color(0.7f, 0.7f, 0.7f, 1f));
        }

        // Where the exit's camera comes to rest: on the gate, unless the view at the exit's zoom would then
        // show past the gate room's walls (a gate near a wall); then as near the gate as the room lets it.
        // Without a room or a camera to measure, on the gate.
        public float ExitCameraX(GameCamera view)
        {
            float x = transform.position.x;
            Room room = GateRoom();
            if (!room || !view)
                return x;
            float halfView = view.GetScreenExtents().width * 0.5f * view.GetProjectedZoom() / kExitZoom;
            float slack = Mathf.Max(0f, room.roomWidth * 0.5f - halfView);
            float centre = room.transform.position.x;
            return Mathf.Clamp(x, centre - slack, centre + slack);
        }

        public IEnumerator ExitRoutine(string sceneName)
        {
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
            {
                // The camera stands at base + offset and the base rests on the room: the offset takes the
                // rest of the way to the gate's x, as far as the room's walls allow.
                Vector3 at = rig.GetOffset();
                float x = ExitCameraX(rig.gameCamera) - rig.GetBasePosition().x;
                Lerpwork.To(rig, cameraTime,
                            new LerpworkParams().Prop(CameraRig.kOffsetProperty, new Vector3(x, at.y, 0f)).Ease((EaseKind)3));
                if (rig.gameCamera)
                    rig.ZoomTo(kExitZoom, cameraTime, 3);
            }
            ScreenLayers layers = ScreenLayers.Instance;
            sp2dBaseSprite badge = layers ? layers.badgeTarget : null;
            if (badge)
            {
                badge.enabled = false;
                Lerpwork.To(badge, kBadgeFadeSeconds, new LerpworkParams().Prop("color", new Color(1f, 1f, 1f, 0f))
                                                        .OnUpdate(badge.ApplyColor)
                                                        .Ease((EaseKind)2));
            }
            if (InputBlocker.instance)
                InputBlocker.instance.AddBlock(this);
            List<PlayerCharacter> party = Party();
            for (int i = 0; i < party.Count; i++)
            {
                MovementControls moves = party[i] ? party[i].GetComponent<MovementControls>() : null;
                if (i == 0 && moves)
                    moves.StopMovement();
                Behaviour follower = i > 0 && party[i] ? party[i].GetFollowBehaviour() : null;
                if (follower)
                    follower.enabled = false;
            }
            var walks = new CoroutineGroup();
            for (int i = 0; i < party.Count && i < GateOffsets.Count; i++)
            {
                MovementControls moves = party[i] ? party[i].GetComponent<MovementControls>() : null;
                if (moves)
                    walks.AddAndStart(moves.MoveTo(transform.position + GateOffsets[i]), true, this);
                yield return new WaitForSeconds(memberDelay);
            }
            yield return StartCoroutine(walks.WaitAll());
            yield return new WaitForSeconds(kAfterWalksSeconds);
            Renderer gateDrawn = gateSprite ? gateSprite.GetComponent<Renderer>() : null;
            if (gateDrawn)
                SetSortingLayer(warpSprite, gateDrawn.sortingLayerName, gateSprite.GetSortingOrder() + 1);
            StartWarp();
            while (WarpTime() < kWarpRevealSeconds)
                yield return null;
            PeakShake();
            SetSortingLayer(warpSprite, kDefaultSortingLayer, -1);
            ShowParty(party, false);
            while (warpAnimation && warpAnimation.isPlaying)
                yield return null;
            EndWarp();
            yield return new WaitForSeconds(afterWarpDelay);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(ExplorationManager.kMusicKey, fadeTime);
            if (rig && rig.fadeOverlay)
                yield return StartCoroutine(rig.FadeToBlack(fadeTime, (EaseKind)fadeEase));
            LoadingScreen.LoadThrough(sceneName ?? kDefaultScene);
        }
    }
}
