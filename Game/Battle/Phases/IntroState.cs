using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;

namespace Battle
{
    // State 1: the start banner, the party's walk to its formation, the battle music, the HUD, every
    // combatant's entrance, then the first round. A missing banner or a formation shorter than the party
    // is found when the battle starts: it is logged and the intro goes on without the banner, with the
    // members that have no offset standing at the formation's base.
    public class IntroState : BattlePhase
    {
        public const string kBannerPrefab = "BattleStartBanner";
        public const string kBannerPrefabEnglish = "BattleStartBannerEN";
        public const string kReadySound = "PartyReady";
        public const string kVoicePrefix = "Voices/";
        const float kAfterWalk = 1.0f; // seconds
        const float kFormationSide = 180f; // world units from the stage anchor
        const float kFormationBelow = -45f;

        bool partyEntered;

        public override BattleState GetState() { return BattleState.Intro; }

        // Whether a party member came on stage in the last entrances (and so the ready sound played).
        public bool PartyEntered { get { return partyEntered; } }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            PlayStartSting(controller);
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy)
                    controller.SubscribeEnemy(enemy);
            Run(IntroRoutine());
        }

        protected static void PlayStartSting(BattleController controller)
        {
            BattleSetup setup = controller.Encounter;
            SoundManager sounds = SoundManager.GetInstance();
            if (setup != null && setup.playStartSting && controller.startSting && sounds)
                sounds.PlayClip(controller.startSting, 1.0f, false, 0f, 128, SoundManager.MusicGroup);
        }

        IEnumerator IntroRoutine()
        {
            ShowBanner(kBannerPrefab, kBannerPrefabEnglish, BannerHolder());
            yield return controller.StartCoroutine(WalkIn(controller));
            yield return new WaitForSeconds(kAfterWalk);
            StartMusic(controller);
            if (controller.Hud)
            {
                controller.Hud.SetParty(controller.Party);
                controller.Hud.SlideIn();
            }
            yield return controller.StartCoroutine(Entrances(controller));
            controller.SetState(BattleState.RoundStart, null);
        }

        protected static Transform BannerHolder()
        {
            HudRoot root = HudRoot.Instance;
            return root ? root.bannerLayer : null;
        }

        // The party's places: the leader at the base, member i at the base plus offset i - 1, mirrored in x
        // for layout 4. A member without an offset stands at the base.
        public static List<Vector3> Formation(Vector3 anchor, int layout, List<Vector3> offsets, int count)
        {
            float side = layout == BattleSetup.kLayoutLeft ? -kFormationSide : kFormationSide;
            Vector3 origin = anchor + new Vector3(side, kFormationBelow, 0f);
            float mirror = layout == BattleSetup.kLayoutMirrored ? -1f : 1f;
            var places = new List<Vector3>();
            for (int i = 0; i < count; i++)
            {
                Vector3 offset = i >= 1 && offsets != null && i - 1 < offsets.Count ? offsets[i - 1] : Vector3.zero;
                places.Add(origin + new Vector3(offset.x * mirror, offset.y, offset.z));
            }
            return places;
        }

        protected static IEnumerator WalkIn(BattleController controller)
        {
            List<PlayerCharacter> party = controller.Party;
            BattleSetup setup = controller.Encounter;
            int layout = setup != null ? setup.layout : 0;
            if (party.Count - 1 > controller.partyFormation.Count)
                Debug.LogError("Battle intro: the formation holds " + controller.partyFormation.Count +
                               " offsets for " + party.Count + " members; the rest stand at its base");
            List<Vector3> places = Formation(BattleController.StageAnchor(), layout, controller.partyFormation, party.Count);
            var walks = new CoroutineGroup {host = controller};
            for (int i = 0; i < party.Count; i++)
            {
                BattleCharacter member = party[i] ? party[i].GetCombatant() : null;
                if (member && member.movement)
                    walks.AddAndStart(member.movement.MoveTo(places[i]), true, controller);
            }
            yield return controller.StartCoroutine(walks.WaitAll());
        }

        protected static void StartMusic(BattleController controller)
        {
            BattleSetup setup = controller.Encounter;
            SoundManager sounds = SoundManager.GetInstance();
            if (setup == null || !setup.playMusic || !sounds)
                return;
            AudioClip music = setup.music ? setup.music : controller.defaultMusic;
            if (music)
                sounds.PlayKeyedClip(music, BattleController.kBattleMusicKey, 1.0f, true, 0f, 128, SoundManager.MusicGroup);
        }

        // The party members not yet in place come on stage, then every enemy, which then takes its battle
        // stance. The ready sound and a voice line play only when a party member came on.
        protected IEnumerator Entrances(BattleController controller)
        {
            var entrances = new CoroutineGroup {host = controller};
            partyEntered = false;
            foreach (PlayerCharacter member in controller.Party)
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (!combatant || combatant.inPlace)
                    continue;
                combatant.StartEntrance();
                entrances.AddAndStart(combatant.WaitForEntrance(), true, controller);
                partyEntered = true;
            }
            foreach (BattleCharacter enemy in controller.Enemies)
            {
                if (!enemy)
                    continue;
                enemy.StartEntrance();
                entrances.AddAndStart(enemy.WaitForEntrance(), true, controller);
            }
            SoundManager sounds = SoundManager.GetInstance();
            BattleSetup setup = controller.Encounter;
            if (partyEntered && sounds)
            {
                sounds.PlayClipByName(kReadySound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
                if (setup != null && setup.voiceNames.Count > 0)
                    sounds.LoadAndPlayKeyed(kVoicePrefix + setup.voiceNames[NorvoEngine.Random.Range(0, setup.voiceNames.Count)],
                                            SoundManager.EffectsGroup, "");
            }
            yield return controller.StartCoroutine(entrances.WaitAll());
            // On stage, the enemies stand in the battle stance: their kinds' stance idles show from here on.
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy)
                    enemy.EnterBattleStance();
        }
    }
}
