#pragma once

namespace Engine {
class World;
struct LaunchConfig;
}  // namespace Engine

namespace Arena {

// What can be changed about the arena (the benchmark crowds it).
struct ArenaLayout {
    int extraMinions = 0;  // minions standing in the lane from the start
    int towers = 1;        // the first guards the lane; more stand in rows beside it
    int killsToWin = 5;    // minion kills that win the game
};

// The gameplay demo, registered as scene 0 so that the victory screen's
// restart builds it again. Top-down camera following the player; a lane
// from the minion spawner down to the player's base, guarded by a tower
// that fires homing projectiles at minions and at the chaser; a chaser that
// hunts the player and knocks it out (it respawns at the base); speed and
// mud pads (buff and debuff); a shockwave skill on Q with its cool-down;
// two teams; health bars, gold, experience, score and speed on screen; a
// shop that spends the gold, a chat line with its send button; the pause
// menu on Escape; victory after `killsToWin` minion kills, with the round's
// score table.
void BuildArenaScene(Engine::World& world, const Engine::LaunchConfig& config);
void BuildArena(Engine::World& world, const ArenaLayout& layout);

}  // namespace Arena
