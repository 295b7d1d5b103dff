#include "shell/screens/LanguageButtonList.h"

#include "ui/ThemeManager.h"

namespace Scripts::Controller {

void LanguageButtonList::Highlight(int chosen) const {
    const auto& t = Theme::ActiveTheme();
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i]->color = static_cast<int>(i) == chosen ? t.tileFoundRightPositionColor : t.tileNotFoundColor;
}

}  // namespace Scripts::Controller
