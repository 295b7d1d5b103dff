#include <exception>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/StateReport.h"
#include "platform/SystemMotionPreference.h"
#include "platform/input/FocusNavigator.h"
#include "platform/input/InputSystem.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/ShareSheet.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "shell/AppStart.h"
#include "shell/GameApp.h"
#include "shell/HeadlessDriver.h"
#include "shell/friends/LinkLauncher.h"
#include "shell/friends/ShareCapture.h"
#include "core/ExitPopup.h"
#include "shell/PhysicalKeyboard.h"
#include "ui/PlayerOptions.h"
#include "ui/pelmoui/BackButtonController.h"
#include "ui/pelmoui/PelmoUIManager.h"

using Scripts::Shell::GameApp;
using Scripts::Shell::HeadlessDriver;
using Scripts::Shell::PhysicalKeyboard;

namespace {
int RunHeadless(GameApp& app, const GameApp::Options& options) {
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::cerr << "wordveil: cannot read " << options.script << "\n";
            return 2;
        }
    }
    // The driver opens as the window does, on the splash.
    Scripts::Shell::AppStart::Begin(*app.game().ui.canvas);
    HeadlessDriver driver(app.scene(), std::cout);
    driver.Run(options.script.empty() ? std::cin : script);
    return 0;
}

int RunWindow(GameApp& app) {
    platform::Window window;
    if (!window.Open()) {
        std::cerr << "wordveil: no display to open the window on (try --headless)\n";
        return 1;
    }
    // The desktop's own wish for less motion counts as the settings switch does.
    Scripts::Manager::PlayerOptions::systemReducedMotion = [] { return platform::SystemMotionPreference::AnimationsOff(); };
    // The window starts on the splash, over the main page; yes on the quit question ends the loop.
    Scripts::Shell::AppStart::Begin(*app.game().ui.canvas);
    Scripts::Controller::ExitPopup::quitApplication = [&window] { window.Quit(); };
    // What the driver's `state` prints, for a host that asks (the browser page's wordveilState()).
    platform::StateReport::Set([&app] {
        static HeadlessDriver probe(app.scene(), std::cout);
        return probe.State().dump();
    });
    platform::Window::Callbacks callbacks;
    std::unique_ptr<platform::FocusNavigator> focus;
    callbacks.setup = [&app, &focus](platform::Renderer& renderer, platform::InputSystem& input) {
        // Share pictures drawn at the window's starting size.
        Scripts::Shell::ShareCapture::Attach(renderer, 540, 960);
        // Keyboard-only play: Tab and Shift+Tab move the focus, Enter or Space
        // press the focused button; without a focus Enter submits the row.
        focus = std::make_unique<platform::FocusNavigator>(app.scene(), input, *app.game().ui.canvas);
        auto* f = focus.get();
        input.onCharacter = [f](char16_t c) {
            if (c == u' ' && f->Press()) return;
            PhysicalKeyboard::Type(c);
        };
        input.onKey = [f](platform::InputSystem::Key key) {
            using Key = platform::InputSystem::Key;
            if (key == Key::Tab || key == Key::BackTab) f->Next(key == Key::BackTab);
            else if (key == Key::Backspace) PhysicalKeyboard::PressDelete();
            else if (key == Key::Enter && !f->Press()) PhysicalKeyboard::PressEnter();
        };
        // Escape is the device back key.
        if (auto* back = PelmoUI::BackButtonController::instance) back->Attach(input);
    };
    window.RunLoop(app.scene(), callbacks);
    Scripts::Controller::ExitPopup::quitApplication = nullptr;
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    auto options = GameApp::Parse(argc, argv);
    if (!options.error.empty()) {
        if (options.error != "help") std::cerr << "wordveil: " << options.error << "\n";
        std::cerr << GameApp::Usage();
        return options.error == "help" ? 0 : 2;
    }
    // A game already runs: it plays the link, this start ends.
    if (Scripts::Shell::LinkLauncher::HandOver(options)) return 0;
    // A window schedules reminders with the platform's scheduler (the user's
    // timer service on the desktop); a headless run only records them.
    if (!options.headless) {
        platform::LocalNotifications::SetCurrent(platform::LocalNotifications::MakeSystemScheduler());
        platform::ShareSheet::SetCurrent(platform::ShareSheet::MakeSystemSheet());
    }
    std::unique_ptr<GameApp> app;
    try {
        app = std::make_unique<GameApp>(options);
    } catch (const std::exception& e) {
        std::cerr << "wordveil: cannot start: " << e.what() << "\n";
        return 1;
    }
    app->WarmUp();
    // The launch link comes with the first frame of the opening, so the
    // splash and the welcome page are there to hold it (not during the warm-up).
    Scripts::Shell::LinkLauncher launcher(app->scene(), options);
    return options.headless ? RunHeadless(*app, options) : RunWindow(*app);
}
