#include "shell/HeaderTitleFit.h"

#include "platform/Element.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Text.h"

namespace Scripts::Builder {

void HeaderTitleFit::Fit() {
    if (!title || (measured_ && title->text == fitted_)) return;
    measured_ = true;
    fitted_ = title->text;
    auto& e = title->element();
    e.Stretch(centredInset, centredInset, verticalInset, verticalInset);
    const auto& centred = platform::TextLayouter::Shared().Layout(*title, e.rect());
    if (centred.fits && centred.fontSize >= readableSize) return;
    e.Stretch(gapLeft, gapRight, verticalInset, verticalInset);
}

}  // namespace Scripts::Builder
