#pragma once
#include <string>

#include "platform/SingletonBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Scripts::Manager {

// The banner above the grid that fades a short message in and out, or keeps
// one (the tutorial).
class WarningManager : public platform::SingletonBehaviour<WarningManager> {
public:
    platform::CanvasGroup* canvasGroup = nullptr;
    platform::Text* warningText = nullptr;

    void Warn(const std::string& text, float duration);
    void OpenNotification(const std::string& text);
    void CloseNotification();

    void OnEnable() override;

private:
    void StopFades();
    bool shownOnce_ = false;
    std::string kept_;  // the message OpenNotification keeps until CloseNotification
};

}  // namespace Scripts::Manager
