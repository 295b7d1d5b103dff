#include "online/LeaderboardRankUserPanel.h"

#include <string>

#include "online/LeaderboardController.h"
#include "platform/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

void LeaderboardRankUserPanel::SetPanel(const Service::LeaderboardData& row, bool isUserPanel) {
    data = row;
    if (score) score->text = std::to_string(row.score);
    if (rank) {
        rank->text = std::to_string(row.rank) + ". ";
        rank->element().SetActive(true);
    }
    if (displayName) {
        displayName->richText = false;
        displayName->text = row.displayName;
    }
    if (isUserPanel || !rankImage) return;
    const bool medal = row.rank >= 1 && row.rank <= 3;
    rankImage->element().SetActive(medal);
    if (!medal) return;
    if (auto* controller = LeaderboardController::instance;
        controller && static_cast<size_t>(row.rank) <= controller->ranks.size())
        rankImage->sprite = controller->ranks[static_cast<size_t>(row.rank - 1)];
    if (rank) rank->element().SetActive(false);
}

bool LeaderboardRankUserPanel::showsMedal() const {
    return rankImage && rankImage->element().activeSelf();
}

}  // namespace Scripts::Controller
