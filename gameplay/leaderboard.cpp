/*
 * Adds points to a listed player's total, found by a linear search over parallel lists.
 */
#include "gameplay/leaderboard.h"

#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void Leaderboard::UpdateLeaderboard(const std::string& playerName, int score) {
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i] != playerName) continue;
        // at() throws std::out_of_range when scores is shorter than players, instead of reading
        // past its end.
        int& entry = scores.at(i);
        entry = KitMath::WrapAdd(entry, score);
        Engine::Log::Info(playerName + " now has " + std::to_string(entry) + " points.");
        return;
    }
    Engine::Log::Warning("Player not found in leaderboard.");
}
