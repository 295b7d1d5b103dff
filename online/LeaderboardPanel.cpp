#include "online/LeaderboardPanel.h"

#include <ctime>

#include "online/LeaderboardPeriod.h"
#include "online/LeaderboardRankUserPanel.h"
#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Controller {

void LeaderboardPanel::SetDefaultLeaderBoardPanel(const std::vector<Service::LeaderboardData>& leaderboardDatas) {
    for (auto* row : rankUserPanels) row->element().SetActive(false);
    rankUserPanels.clear();
    if (rowTemplate) rowTemplate->element().SetActive(false);
    for (size_t i = 0; i < leaderboardDatas.size(); ++i) {
        if (i == pool_.size()) {
            if (!makeRow || !content) break;
            pool_.push_back(&makeRow(*content));
        }
        auto* row = pool_[i];
        row->element().SetActive(true);
        rankUserPanels.push_back(row);
        row->SetPanel(leaderboardDatas[i], false);
    }
    if (emptyText) emptyText->SetActive(leaderboardDatas.empty());
    if (rowsShown) rowsShown(rankUserPanels.size());
}

void LeaderboardPanel::SetUserData(const std::optional<Service::LeaderboardData>& leaderboardData) {
    if (!myLeaderboardPanel) return;
    // A later opening that finds the row shows it again.
    (ownRowFrame ? *ownRowFrame : myLeaderboardPanel->element()).SetActive(leaderboardData.has_value());
    if (leaderboardData) myLeaderboardPanel->SetPanel(*leaderboardData, true);
}

void LeaderboardPanel::SetToggle() { SetView(View::Lifetime); }

void LeaderboardPanel::SetView(View view) {
    view_ = view;
    if (toggleMarker) {
        const float left = view == View::Lifetime ? 0.0f : 0.5f;
        toggleMarker->SetAnchors({left, 0}, {left + 0.5f, 1});
    }
    if (viewShown) viewShown(view);
    ShowPeriodEnd();
}

void LeaderboardPanel::CloseLeaderboard() { PelmoUI::PelmoUIManager::Open("Main", PelmoUI::UIType::Page); }

void LeaderboardPanel::OnEnable() { ShowPeriodEnd(); }

// The countdown moves on by the minute, and follows a change of language.
void LeaderboardPanel::Update() { ShowPeriodEnd(); }

void LeaderboardPanel::ShowPeriodEnd() {
    if (!periodEndText) return;
    const bool periodic = view_ == View::Periodic;
    periodEndText->element().SetActive(periodic);
    if (!periodic) return;
    const int64_t now = clock ? clock() : static_cast<int64_t>(std::time(nullptr));
    std::string text = Service::LeaderboardPeriod::EndsInText(now);
    if (text != periodEndText->text) periodEndText->text = std::move(text);
}

}  // namespace Scripts::Controller
