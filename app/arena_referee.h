#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

class Objective;
class VictoryScreen;

namespace App {

class Bounty;

// The arena's rules: every kill pays its bounty to the player (gold,
// experience, 10 points of score); `killsToWin` minion kills complete the
// objective and show the victory screen; a fallen chaser comes back from its
// lair `enemyReturnDelay` seconds of game time later.
class ArenaReferee : public Engine::Component {
public:
    static constexpr int SCORE_PER_KILL = 10;

    Engine::Handle<Engine::GameObject> player;  // carries GoldSystem and ExperienceSystem
    Engine::Handle<Objective> objective;
    Engine::Handle<VictoryScreen> victoryScreen;
    Engine::Prefab enemyPrefab;
    Engine::Handle<Engine::GameObject> enemyLair;
    float enemyReturnDelay = 8;
    int killsToWin = 5;
    Engine::AudioClipPtr killClip;

    // A bounty's object died; called while it is being destroyed.
    void ReportKill(Engine::GameObject& victim, const Bounty& bounty);
    // Brings a chaser in at the lair (the scene builder's first one too).
    Engine::GameObject& SpawnEnemy();
    int MinionKills() const { return _minionKills; }

    std::string TypeName() const override { return "ArenaReferee"; }

private:
    int _minionKills = 0;
};

}  // namespace App
