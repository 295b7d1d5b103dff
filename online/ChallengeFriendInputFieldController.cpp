#include "online/ChallengeFriendInputFieldController.h"

#include <algorithm>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "services/AnalyticsService.h"
#include "online/DynamicLinksService.h"
#include "online/EncryptionHelper.h"
#include "services/Events.h"
#include "online/PasstoAFrinedAnimaton.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

namespace {
constexpr const char* kOthers = "Others";
constexpr const char* kTwitter = "com.twitter.android";
constexpr const char* kWhatsapp = "com.whatsapp";

PuzzleType PanelType() {
    auto* panel = ShareFriendPanelController::instance;
    return panel ? panel->puzzleType : PuzzleType::PassToAFriend;
}

void Send(const std::string& event) {
    if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(event);
}
}  // namespace

void ChallengeFriendInputFieldController::Setup() {
    if (playForPassToFriendButton) {
        playForPassToFriendButton->RemoveAllListeners();
        playForPassToFriendButton->AddListener([this] { PassToaFriend(); });
        playForPassToFriendButton->interactable = false;
    }
    const std::pair<platform::Button*, const char*> shares[] = {
        {OtherShareButton, kOthers}, {TwitterShareButton, kTwitter}, {WhatsappShareButton, kWhatsapp}};
    for (auto [button, package] : shares) {
        if (!button) continue;
        button->RemoveAllListeners();
        button->AddListener([this, p = std::string(package)] { ShareLink(p); });
    }
}

void ChallengeFriendInputFieldController::SetTyped(std::u16string word) {
    typed_ = std::move(word);
    if (InputText) InputText->text = platform::Utf::ToUtf8(typed_);
    for (size_t i = 0; i < letterSlots.size(); ++i)
        if (letterSlots[i]) letterSlots[i]->text = i < typed_.size() ? platform::Utf::ToUtf8(typed_[i]) : "";
    if (Cursor) {
        const float next = static_cast<float>(std::min<size_t>(typed_.size(), 4));
        Cursor->anchoredPosition = {(next - 2) * slotStep, 0};
    }
}

void ChallengeFriendInputFieldController::OnValueChanged() {
    SetTyped(Util::Languages::CultureOf(Util::Languages::Current()).ToUpper(typed_));
    ValidateInput(typed_);
}

void ChallengeFriendInputFieldController::ValidateInput(const std::u16string& queryText) {
    const auto& theme = Theme::ActiveTheme();
    if (PlaceHolder) PlaceHolder->SetActive(queryText.empty());
    if (queryText.size() == 5) {
        StopAnimatingCursor();
        auto* dictionary = Manager::DictionaryManager::instance;
        if (!dictionary || !dictionary->LookUpAllWords(queryText)) {
            validatedWord.clear();
            WarnInvalid("not_a_real_word", theme.redColor);
        } else if (platform::Device::Current().Reachability() == platform::NetworkReachability::NotReachable) {
            validatedWord.clear();
            WarnInvalid("no_internet", theme.blueColor);
        } else {
            validatedWord = queryText;
            UpdateSubmitValid("ready", theme.tileFoundRightPositionColor);
        }
        return;
    }
    AnimateCursor();
    validatedWord.clear();
    WarnInvalid(queryText.empty() ? "" : "too_short", theme.blueColor);
}

void ChallengeFriendInputFieldController::Warn(const std::string& key, platform::Color colour) {
    warningKey_ = key;
    if (!warningText) return;
    warningText->text = key.empty() ? "" : Util::Languages::Text(key);
    warningText->color = colour;
}

void ChallengeFriendInputFieldController::WarnInvalid(const std::string& key, platform::Color colour) {
    Warn(key, colour);
    HideButtons();
}

void ChallengeFriendInputFieldController::UpdateSubmitValid(const std::string& key, platform::Color colour) {
    Warn(key, colour);
    ShowButtons();
}

void ChallengeFriendInputFieldController::InitButton() {
    HideButtons();
    Warn("", warningText ? warningText->color : platform::Color::Clear());
    // Direct shares only where the app is there (never on a desktop).
    auto& sheet = platform::ShareSheet::Current();
    if (TwitterShareButton) TwitterShareButton->element().SetActive(sheet.IsAppInstalled(kTwitter));
    if (WhatsappShareButton) WhatsappShareButton->element().SetActive(sheet.IsAppInstalled(kWhatsapp));
    if (OtherShareButton) OtherShareButton->element().SetActive(true);
}

void ChallengeFriendInputFieldController::SetButtons(bool interactable) {
    const PuzzleType type = PanelType();
    // A button that cannot be pressed shows it by fading.
    auto set = [interactable](platform::Button* button) {
        if (!button) return;
        button->interactable = interactable;
        if (auto* group = button->element().GetComponent<platform::CanvasGroup>()) group->alpha = interactable ? 1 : 0.45f;
    };
    if (type == PuzzleType::PassToAFriend) {
        if (shareContainer) shareContainer->SetActive(false);
        if (playForPassToFriendButton) {
            playForPassToFriendButton->element().SetActive(true);
            set(playForPassToFriendButton);
        }
    } else if (type == PuzzleType::ChallengeAFriend) {
        if (shareContainer) shareContainer->SetActive(true);
        if (playForPassToFriendButton) playForPassToFriendButton->element().SetActive(false);
        for (auto* button : {OtherShareButton, WhatsappShareButton, TwitterShareButton}) set(button);
    }
}

void ChallengeFriendInputFieldController::HideButtons() { SetButtons(false); }
void ChallengeFriendInputFieldController::ShowButtons() { SetButtons(true); }

void ChallengeFriendInputFieldController::PassToaFriend() {
    if (validatedWord.empty()) return;
    if (playForPassToFriendButton) playForPassToFriendButton->interactable = false;
    Send(Service::Events::kPassToAFriendPassClicked);
    if (auto* game = Manager::GameManager::instance)
        game->StartGameForChallengeFriend(validatedWord, PanelType(), "");
    if (auto* banner = PasstoAFrinedAnimaton::instance) banner->Play();
}

void ChallengeFriendInputFieldController::ShareLink(const std::string& package) {
    if (validatedWord.empty() || sharing_) return;
    sharedApp = package;
    const std::string cipher = Util::EncryptionHelper::Encrypt(validatedWord);
    auto* links = Service::DynamicLinksService::instance;
    if (cipher.empty() || !links) return;
    sharing_ = true;
    links->CreateAndDisplayUnguessableShortLinkAsync(
        cipher, [this, package, alive = std::weak_ptr<int>(alive_)](auto link) {
            if (!alive.lock()) return;
            sharing_ = false;
            if (!link || link->url.empty()) return;
            Send(Service::Events::ChallengeLinkShared(package));
            const std::string hashtags = platform::Settings::Current().String("share.hashtags", "#Wordveil");
            platform::ShareContent content;
            content.subject = "Subject";
            content.text = Util::Languages::Text("link_share_text") + "\n" + link->url + "\n" + hashtags;
            if (package != kOthers) content.targetApp = package;
            platform::ShareSheet::Current().Share(content, [this, alive](platform::ShareResult result,
                                                                        const std::string& target) {
                if (alive.lock()) ShareCallback(result, target);
            });
        });
}

void ChallengeFriendInputFieldController::ShareCallback(platform::ShareResult result, const std::string&) {
    if (result == platform::ShareResult::Shared) Send(Service::Events::ChallengeShareCompleted(sharedApp));
}

void ChallengeFriendInputFieldController::MakeEmpty() { SetTyped(u""); }

void ChallengeFriendInputFieldController::AnimateCursor() {
    if (!Cursor) return;
    cursorSequence.Kill();
    platform::Element* cursor = Cursor;
    cursor->SetActive(true);
    auto seq = scene().tweens().Sequence().SetTarget(cursor->id());
    seq.AppendInterval(0.5f);
    seq.AppendCallback([cursor] { cursor->SetActive(false); });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([cursor] { cursor->SetActive(true); });
    cursorSequence = seq.SetLoops(-1);
}

void ChallengeFriendInputFieldController::StopAnimatingCursor() {
    cursorSequence.Kill();
    if (Cursor) Cursor->SetActive(false);
}

}  // namespace Scripts::Controller
