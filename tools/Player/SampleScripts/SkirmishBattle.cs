// After the showcase's first blow has been on screen a while, the skirmish's hero and enemy fight a
// battle through the battle controller's phases, as the scene's battle setup describes it (its enemy,
// victory condition and layout): the hero strikes when the party's turn comes (as the
// battle menu would commit it), the enemy strikes back with its one learned move. Says what the setup
// brought, every state the battle enters and how it ends.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using World;

public class SkirmishBattle : MonoBehaviour
{
    const float kStartAfter = 1.5f; // seconds: after the showcase's screenshot frame
    const float kQuickDelay = 0.25f; // seconds before the enemies act and between knock-outs

    BattleController controller;
    PlayerCharacter hero;
    BattleCharacter enemy;
    Ability strike;
    BattleSetup setup;

    public void Prepare(BattleController battle, BattleCharacter heroCombatant, BattleCharacter foe, ObjectPool pool,
                        BattleSetup battleSetup)
    {
        setup = battleSetup ?? new BattleSetup();
        controller = battle;
        enemy = foe;
        hero = heroCombatant.gameObject.AddComponent<PlayerCharacter>();
        hero.character = Character.Hero;
        hero.combatant = heroCombatant;
        var prefab = new GameObject(SkirmishStrike.kPrefabName);
        prefab.SetActive(false);
        prefab.AddComponent<SkirmishStrike>();
        pool.Preload(prefab, 1);
        strike = ScriptableObject.CreateInstance<Ability>();
        strike.actionPrefab = prefab;
        strike.actionName = "Strike";
        strike.targetSide = TargetSelectState.kAutomaticMode;
        enemy.abilities.Add(strike);
        StartCoroutine(Fight());
    }

    IEnumerator Fight()
    {
        yield return new WaitForSeconds(kStartAfter);
        controller.TurnStartDelay = kQuickDelay;
        controller.EnemyDefeatInterval = kQuickDelay;
        controller.StateEntered += OnStateEntered;
        controller.BattleEnded += result => Console.WriteLine("Skirmish battle: ended, " + result + ", reward " +
                                                              controller.BattleReward);
        controller.StartBattle(new List<PlayerCharacter> {hero}, setup, null, null, false);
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
        Console.WriteLine("Skirmish battle: state " + (int)state + " " + state);
        if (state == BattleState.PlayerCommand)
            StartCoroutine(CommandNextFrame());
    }

    IEnumerator CommandNextFrame()
    {
        yield return null;
        var commands = controller.GetActivePhase(BattleState.PlayerCommand) as PlayerCommandState;
        if (commands != null && controller.CurrentState == BattleState.PlayerCommand && commands.CanAct(hero))
            commands.OnMenuChoiceMade(hero, strike);
    }
}
