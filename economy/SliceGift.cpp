#include "economy/SliceGift.h"

#include "economy/DissolveLayerControl.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

void SliceGift::Create() {
    initialAmount = amount;
    if (label) label->SetText(LabelText());
}

void SliceGift::ExecuteDissolveEffect() {
    if (!dissolve) return;
    dissolve->CreateDiffuseLayer();
    dissolve->PlayDissolveEffect();
}

void SliceGift::DoubleTheGift() {
    triplePending_ = true;
    labelPending_ = true;
    if (isActiveAndEnabled()) StartRoutine(Triple());
}

platform::Routine SliceGift::Triple() {
    co_await platform::WaitSeconds(kTripleDelay);
    triplePending_ = false;
    amount *= kGrowth;
    ExecuteDissolveEffect();
    co_await platform::WaitSeconds(kLabelDelay);
    labelPending_ = false;
    if (label) label->SetText(LabelText());
    OnLabelShown();
}

// Hiding the page stops the slice's steps: what was still due is done when
// it is shown again, so a win always grows its slice.
void SliceGift::OnEnable() {
    if (triplePending_) {
        triplePending_ = false;
        amount *= kGrowth;
    }
    // The label follows the language too: it is written each time the wheel shows.
    const bool pending = labelPending_;
    labelPending_ = false;
    if (label) label->SetText(LabelText());
    if (pending) OnLabelShown();
}

void SliceGift::ResetBase() {
    StopAllRoutines();
    triplePending_ = labelPending_ = false;
    amount = initialAmount;
    ExecuteDissolveEffect();
}

void SliceGift::Reset() {
    ResetBase();
    labelPending_ = true;
    DelayTextChange(label, LabelText(), kLabelDelay);
}

void SliceGift::DelayTextChange(platform::Text* text, std::string textString, float delay) {
    if (!text) return;
    if (!isActiveAndEnabled()) return text->SetText(std::move(textString));
    StartRoutine(TextLater(text, std::move(textString), delay));
}

platform::Routine SliceGift::TextLater(platform::Text* text, std::string textString, float delay) {
    co_await platform::WaitSeconds(delay);
    if (text == label) labelPending_ = false;
    text->SetText(std::move(textString));
}

}  // namespace Scripts::Controller
