// After the showcase's first blow has been on screen a while, the skirmish's hero and enemy fight a
// battle through the battle controller's phases, as the scene's battle setup describes it (its enemy,
// victory condition and layout), under the battle HUD. In the first round the player chooses by touch
// (the skirmish's touch script): a tap on the hero opens the command menu, a long press on Strike shows
// its info panel, a tap chooses it and a tap on the enemy aims it. Later rounds the driver chooses the
// same itself. The enemy strikes back with its one learned move. Says what the setup brought, every state
// the battle enters, the menu's steps, the party's points and how the battle ends.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public class SkirmishBattle : MonoBehaviour
{
    const float kStartAfter = 1.5f; // seconds: after the showcase's screenshot frame
    const float kQuickDelay = 0.25f; // seconds before the enemies act and between knock-outs
    const int kStrikeCost = 2;
    static readonly Vector2 kMenuOffset = new Vector2(0f, 130f); // the ring above the hero

    BattleController controller;
    PlayerCharacter hero;
    BattleCharacter enemy;
    Ability strike;
    Ability heroStrike;
    BattleSetup setup;
    BattleHud hud;
    int partyTurns;

    public void Prepare(BattleController battle, BattleCharacter heroCombatant, BattleCharacter foe, ObjectPool pool,
                        BattleSetup battleSetup, sp2dSpriteCollectionData collection, GameObject textSource)
    {
        setup = battleSetup ?? new BattleSetup();
        controller = battle;
        enemy = foe;
        hero = heroCombatant.gameObject.AddComponent<PlayerCharacter>();
        hero.character = Character.Hero;
        hero.combatant = heroCombatant;
        hero.canUseItems = true;
        hero.menuOffset = kMenuOffset;
        hero.touchItem = Touchable(heroCombatant);
        Touchable(enemy);
        heroCombatant.gameObject.AddComponent<BattleMenuTrigger>();
        var prefab = new GameObject(SkirmishStrike.kPrefabName);
        prefab.SetActive(false);
        prefab.AddComponent<SkirmishStrike>();
        pool.Preload(prefab, 1);
        strike = ScriptableObject.CreateInstance<Ability>();
        strike.actionPrefab = prefab;
        strike.actionName = "Strike";
        strike.targetSide = TargetSelectState.kAutomaticMode;
        enemy.abilities.Add(strike);
        heroStrike = ScriptableObject.CreateInstance<Ability>();
        heroStrike.actionPrefab = prefab;
        heroStrike.actionName = "Strike";
        heroStrike.baseCost = kStrikeCost;
        heroStrike.targetGroup = TargetSelectState.kEveryoneGroup; // tap an enemy
        Ability guard = ScriptableObject.CreateInstance<Ability>();
        guard.actionPrefab = prefab;
        guard.actionName = "Guard";
        heroCombatant.abilities.Add(heroStrike);
        heroCombatant.abilities.Add(guard);
        Camera.main.gameObject.AddComponent<sp2dUICamera>().raycastType = sp2dUIRaycastType.Physics2D;
        hud = SkirmishHud.MakeHud(collection, textSource);
        hud.HideNow();
        controller.SetHud(hud);
        SkirmishHud.PreloadMenu(pool, collection, textSource);
        StartCoroutine(Fight());
    }

    // The touch item on the character's body, where its collider is.
    static sp2dUIItem Touchable(BattleCharacter character)
    {
        Collider2D body = character.GetComponentInChildren<Collider2D>();
        return body ? body.gameObject.AddComponent<sp2dUIItem>() : null;
    }

    IEnumerator Fight()
    {
        yield return new WaitForSeconds(kStartAfter);
        controller.TurnStartDelay = kQuickDelay;
        controller.EnemyDefeatInterval = kQuickDelay;
        controller.StateEntered += OnStateEntered;
        controller.PartyTurnStarted += OnPartyTurnStarted;
        controller.PartyPointsChanged += points => Console.WriteLine("Skirmish battle: points " + points);
        controller.BattleEnded += result => Console.WriteLine("Skirmish battle: ended, " + result + ", reward " +
                                                              controller.BattleReward);
        BattleMenuTrigger.MenuOpened += member => Console.WriteLine("Skirmish battle: the menu opens for " + member.name +
                                                                    " with " + BattleMenuTrigger.GetMenu().GetButtons().Count +
                                                                    " abilities and the bag");
        BattleMenuTrigger.ActionPicked += (member, action) =>
            Console.WriteLine("Skirmish battle: holding " + action.ActionName + " shows its info panel: " +
                              BattleMenuTrigger.GetMenu().GetInfoPanel().gameObject.activeSelf);
        BattleMenuTrigger.MenuChoiceMade += (member, action) =>
            Console.WriteLine("Skirmish battle: " + member.name + " chose " + action.ActionName + " with " +
                              controller.PartyPoints + " points");
        hud.SlideIn();
        // The skirmish opens at once: its touch script counts on the first round starting a frame after the
        // battle does, so the stage's banner, walk-in and entrances are left out.
        var quickOpening = new Dictionary<BattleState, IBattleState> {{BattleState.Intro, new QuickIntro()}};
        controller.StartBattle(new List<PlayerCharacter> {hero}, setup, null, quickOpening, false);
        var first = controller.Condition as DefeatFirstEnemyCondition;
        Console.WriteLine("Skirmish battle: setup with " + controller.Enemies.Count + " enemy, layout " + setup.layout +
                          ", condition " + (controller.Condition ? controller.Condition.GetType().Name : "none") +
                          (first && first.target ? " watching " + first.target.name : ""));
        yield return controller.StartCoroutine(controller.RunBattle());
        Console.WriteLine("Skirmish battle: over, " + controller.Result + ", the hero at HP " +
                          hero.combatant.stats.values.currentHP);
    }

    void OnStateEntered(BattleState state)
    {
        Console.WriteLine("Skirmish battle: state " + (int)state + " " + state + ", points " + controller.PartyPoints);
    }

    void OnPartyTurnStarted()
    {
        if (++partyTurns > 1)
            StartCoroutine(CommandNextFrame());
    }

    // What the touches did in the first round: the strike, aimed at the enemy.
    IEnumerator CommandNextFrame()
    {
        yield return null;
        var commands = controller.GetActivePhase(BattleState.PlayerCommand) as PlayerCommandState;
        if (commands == null || controller.CurrentState != BattleState.PlayerCommand || !commands.CanAct(hero))
            yield break;
        commands.OnMenuChoiceMade(hero, heroStrike);
        var targets = controller.GetActivePhase(BattleState.TargetSelect) as TargetSelectState;
        if (targets != null && controller.CurrentState == BattleState.TargetSelect)
            targets.OnTargetTapped(enemy.GetComponentInChildren<sp2dUIItem>());
    }

    // State 1 without its presentation: the enemies' handlers, then the first round a frame later.
    class QuickIntro : IBattleState
    {
        BattleController battle;

        public void Enter(BattleController controller, object[] args)
        {
            battle = controller;
            foreach (BattleCharacter foe in controller.Enemies)
                if (foe)
                    controller.SubscribeEnemy(foe);
            controller.StartCoroutine(NextFrame());
        }

        IEnumerator NextFrame()
        {
            yield return null;
            battle.SetState(BattleState.RoundStart, null);
        }

        public void Exit() {}
        public BattleState GetState() { return BattleState.Intro; }
    }
}
