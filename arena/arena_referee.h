#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

class Leaderboard;
class Objective;
class PauseMenu;
class VictoryScreen;

namespace Arena {

class Bounty;
class ScoreTable;
class SkillKey;

// The arena's rules: every kill pays its bounty to the player (gold,
// experience, 10 points of score) and `POINTS_PER_TAKEDOWN` on the
// leaderboard to its killer, as a knock-out of the player does to the
// chaser; `killsToWin` minion kills complete the objective and end the
// game: the score table and the victory screen show, the pause key and the
// skill key go off and the chaser stands down, so nothing runs again until
// the restart. A fallen chaser comes back from its lair `enemyReturnDelay`
// seconds of game time later.
class ArenaReferee : public Engine::Component {
public:
    static constexpr int SCORE_PER_KILL = 10;
    static constexpr int POINTS_PER_TAKEDOWN = 10;

    Engine::Handle<Engine::GameObject> player;  // carries GoldSystem and ExperienceSystem
    Engine::Handle<Objective> objective;
    Engine::Handle<VictoryScreen> victoryScreen;
    Engine::Handle<Leaderboard> leaderboard;
    Engine::Handle<ScoreTable> scoreTable;
    Engine::Handle<PauseMenu> pauseMenu;
    Engine::Handle<SkillKey> skillKey;
    Engine::Prefab enemyPrefab;
    Engine::Handle<Engine::GameObject> enemyLair;
    float enemyReturnDelay = 8;
    int killsToWin = 5;
    Engine::AudioClipPtr killClip;

    // A bounty's object died; called while it is being destroyed.
    void ReportKill(Engine::GameObject& victim, const Bounty& bounty);
    // The chaser knocked the player out.
    void ReportKnockOut(Engine::GameObject& striker);
    // Brings a chaser in at the lair (the scene builder's first one too);
    // none once the game is over.
    Engine::GameObject* SpawnEnemy();
    int MinionKills() const { return _minionKills; }
    bool IsOver() const { return _over; }

    std::string TypeName() const override { return "ArenaReferee"; }

private:
    void EndGame();

    int _minionKills = 0;
    bool _over = false;
    Engine::Handle<Engine::GameObject> _enemy;
};

}  // namespace Arena
