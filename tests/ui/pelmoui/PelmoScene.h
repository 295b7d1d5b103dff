/*
 * Gives the page framework tests a scene they fill by hand, a fake device and a record of the log.
 * SetUp builds the canvas with its manager and two layers, a test adds screens and calls Begin(),
 * and from then on it moves time itself with the scene's Advance(). The current device and the log
 * hook are shared by the whole process, so TearDown has to release both.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeDevice.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "ui/pelmoui/PelmoUIPage.h"
#include "ui/pelmoui/PelmoUIPopup.h"

namespace pelmo_test {

using Effect = PelmoUI::UIChildBase::EffectType;

// A bare scene with the page framework and a few hand-made screens: a
// canvas "UI" holding the manager, "Pages" and "Popups". Screens are added
// before Begin(), which runs the first frame (the manager registers then).
// The fake device reports a 1000-pixel-wide screen.
class PelmoScene : public ::testing::Test {
public:
    static constexpr float kWidth = 1000;

protected:
    void SetUp() override {
        device_ = std::make_shared<platform::FakeDevice>();
        device_->screen = {static_cast<int>(kWidth), 1800};
        platform::Device::SetCurrent(device_);
        // Installed before the scene is built, so lines logged during construction are kept too.
        // The hook captures this fixture, so it must be removed before the fixture goes away.
        previousHook_ = platform::Log::SetCapture([this](platform::LogLevel, const std::string& line) { logs.push_back(line); });
        scene = std::make_unique<platform::Scene>();
        auto& canvas = scene->root().AddChild("UI");
        canvas.Stretch();
        manager = &canvas.AddComponent<PelmoUI::PelmoUIManager>();
        pages = &canvas.AddChild("Pages");
        pages->Stretch();
        pageLayer = &pages->AddComponent<PelmoUI::PelmoUIPage>();
        // Tests therefore add a page with this id.
        pageLayer->startPageId = "Main";
        popups = &canvas.AddChild("Popups");
        popups->Stretch();
        popupLayer = &popups->AddComponent<PelmoUI::PelmoUIPopup>();
    }
    void TearDown() override {
        // The scene goes first, while the device and the log capture are still in place for
        // whatever its destruction calls. The element and layer pointers below are dangling from
        // here until the next SetUp.
        scene.reset();
        platform::Log::SetCapture(previousHook_);
        platform::Device::SetCurrent(nullptr);
    }

    // Set the fields before the first frame, when the manager registers the screen under its id.
    // The scene owns the page, so the reference is good until TearDown.
    PelmoUI::PelmoPageChild& AddPage(const std::string& id, Effect effect = Effect::Alpha, float duration = 0.5f,
                                     const std::string& backId = "") {
        auto& e = pages->AddChild(id);
        e.Stretch();
        auto& page = e.AddComponent<PelmoUI::PelmoPageChild>();
        page.id = id;
        page.effectType = effect;
        page.animationDuration = duration;
        page.backId = backId;
        return page;
    }
    PelmoUI::PelmoPopupChild& AddPopup(const std::string& id, Effect effect = Effect::Popup, float duration = 0.5f) {
        auto& e = popups->AddChild(id);
        e.Stretch();
        auto& popup = e.AddComponent<PelmoUI::PelmoPopupChild>();
        popup.id = id;
        popup.effectType = effect;
        popup.animationDuration = duration;
        return popup;
    }
    // Runs the first frame (screens register) and lets the start-up closings end.
    void Begin(float settle = 1.0f) {
        scene->Frame();
        // The default of 1 s covers the default animation of 0.5 s; a screen with a longer one
        // needs a larger value.
        scene->Advance(settle);
    }

    static float Alpha(const PelmoUI::UIChildBase& s) { return s.canvasGroup->alpha; }
    static float X(const PelmoUI::UIChildBase& s) { return s.element().localPosition().x; }
    static float ScaleX(const PelmoUI::UIChildBase& s) { return s.element().localScale.x; }
    static bool Shown(const PelmoUI::UIChildBase& s) { return s.element().activeSelf(); }
    std::vector<std::string> OpenPopups() const { return PelmoUI::PelmoUIManager::ActivePopupIds(); }
    std::string Page() const { return PelmoUI::PelmoUIManager::ActivePageId(); }
    // Matches a whole line exactly, anywhere in the log so far; clear logs first to test for a new
    // one.
    bool Logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }

    std::unique_ptr<platform::Scene> scene;
    platform::Element* pages = nullptr;
    platform::Element* popups = nullptr;
    PelmoUI::PelmoUIManager* manager = nullptr;
    PelmoUI::PelmoUIPage* pageLayer = nullptr;
    PelmoUI::PelmoUIPopup* popupLayer = nullptr;
    std::vector<std::string> logs;

private:
    std::shared_ptr<platform::FakeDevice> device_;
    platform::Log::Hook previousHook_;
};

}  // namespace pelmo_test
