/*
 * Builds the ranked text by sorting indexes into the two parallel lists, then sets it on the
 * label.
 */
#include "arena/score_table.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "gameplay/leaderboard.h"

namespace Arena {

std::string ScoreTable::Format(const std::vector<std::string>& players, const std::vector<int>& scores) {
    // If one list is longer, its surplus entries are left out.
    size_t n = std::min(players.size(), scores.size());
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Equal scores keep their list order: scores 3, 5, 3 give the indexes 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scores[a] > scores[b]; });
    std::string text;
    for (size_t i : order) {
        if (!text.empty()) text += '\n';
        text += fmt::format("{}  {}", players[i], scores[i]);
    }
    return text;
}

void ScoreTable::Refresh() {
    if (leaderboard && label) label->SetText(Format(leaderboard->players, leaderboard->scores));
}

}  // namespace Arena
