#pragma once
#include <string>
#include <vector>

#include "platform/SingletonBehaviour.h"
#include "ui/pelmoui/UIChildBase.h"

namespace PelmoUI {

class PelmoUIPage;
class PelmoUIPopup;
class PelmoPageChild;
class PelmoPopupChild;

// The one entry point to screens: opens pages and popups by id, hands them
// out for filling and answers back. It sits above the page and popup layers
// and starts them when the scene starts.
class PelmoUIManager : public platform::SingletonBehaviour<PelmoUIManager> {
public:
    static inline PelmoUIPage* _uiPage = nullptr;
    static inline PelmoUIPopup* _uiPopup = nullptr;

    // `callback` runs when the screen has finished opening (may be empty).
    static void Open(const std::string& id, UIType type, UIChildBase::Callback callback = {});
    static void OpenPopupPage(const std::string& id);
    void OpenPage(const std::string& id);
    // The popup or page under `id`, or null. There is no close by id: close
    // a popup through the object GetPopup answers.
    static PelmoPopupChild* GetPopup(const std::string& id);
    static PelmoPageChild* GetPage(const std::string& id);
    // One press of back: a full-screen panel drawn over the popups first
    // (FullScreenPanel), then the earliest-opened popup, then the start
    // page's quit question, then the page's back id.
    static void BackProgress();

    // What is shown: the active page's id (empty when none) and the open
    // popups in the order their openings finished.
    static std::string ActivePageId();
    static std::vector<std::string> ActivePopupIds();

    // Registers the screens (once); runs when the scene starts, or earlier
    // when a screen is asked for before the first frame.
    void Start() override { Register(); }
    void Register();

protected:
    void OnDestroyed() override;

private:
    static bool EnsureRegistered();
    static bool Ready(const std::string& id);
    bool registered_ = false;
};

}  // namespace PelmoUI
