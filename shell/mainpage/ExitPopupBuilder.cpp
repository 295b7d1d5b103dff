/*
 * Turns a general popup into a yes/no question by adding two themed buttons and wiring them
 * according to the popup's id. On yes, "ResetStatistic" clears the statistics, "ExitGame" quits,
 * and any other id gives up the level. Each listener closes the popup before it acts.
 */
#include "shell/mainpage/ExitPopupBuilder.h"

#include <string>

#include "platform/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeCatalog.h"
#include "ui/ThemeImageController.h"
#include "ui/ThemeTextController.h"
#include "core/ExitPopup.h"
#include "core/StatisticManager.h"
#include "ui/pelmoui/PelmoPopupChild.h"

namespace Scripts::Builder {

using platform::Element;
using Theme::ThemeCatalog;

namespace {
// The button hangs from the panel's bottom centre, so `x` is an offset from the middle. At 340
// wide, offsets of 200 and -200 leave a gap of 60 between the two.
platform::Button& Choice(Element& panel, const char* name, const char* labelKey, ThemeCatalog::Pair fill,
                         ThemeCatalog::Pair text, float x) {
    auto& e = panel.AddChild(name);
    e.SetAnchor({0.5f, 0}).SetSize({340, 140}).SetPosition({x, 130});
    e.AddComponent<platform::Image>(fill.light, platform::Sprite::Rounded(name, 44));
    e.AddComponent<Theme::ThemeImageController>(fill.list());
    auto& label = e.AddChild("Label");
    label.Stretch(10, 10, 0, 0);
    auto& t = label.AddComponent<platform::Text>("", 56, text.light);
    t.bold = true;
    label.AddComponent<Theme::ThemeTextController>(text.list());
    label.AddComponent<Manager::LocalizedText>(labelKey);
    return e.AddComponent<platform::Button>();
}
}  // namespace

PlaceholderScreenBuilder::Popup ExitPopupBuilder::Build(Element& parent, const char* id, const char* questionKey) {
    auto popup = PlaceholderScreenBuilder::BuildPopup(parent, id, questionKey);
    auto& panel = *popup.title->element().parent();
    popup.title->element().Stretch(70, 70, 260, 150);
    popup.title->wrap = true;

    const ThemeCatalog::Pair onAccent{ThemeCatalog::PageBackground().dark, ThemeCatalog::PanelBackground().light};
    auto& yes = Choice(panel, "YesButton", "common_yes", ThemeCatalog::Accent(), onAccent, 200);
    auto& no = Choice(panel, "NoButton", "common_no", ThemeCatalog::HeaderButton(), ThemeCatalog::PrimaryText(), -200);
    auto* p = popup.popup;
    // Held as a string so that == compares the characters; on the plain pointer it would compare
    // addresses.
    const std::string which = id;
    if (which == "ResetStatistic") {
        yes.AddListener([p] {
            p->Close();
            if (auto* stats = Manager::StatisticManager::instance) stats->ResetStatistics();
        });
    } else {
        // Only the exit popups carry this component; the reset popup goes to the statistics
        // manager instead.
        auto* e = &popup.root->AddComponent<Controller::ExitPopup>();
        e->questionText = popup.title;
        // The choice is worked out here and copied in, so the listener does not need `id` later.
        yes.AddListener([p, e, quits = which == "ExitGame"] {
            p->Close();
            if (quits) e->QuitGame();
            else e->ExitLevel();
        });
    }
    no.AddListener([p] { p->Close(); });
    return popup;
}

}  // namespace Scripts::Builder
