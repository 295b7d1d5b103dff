/*
 * Plays the part of an ad network with countdowns. Initialising and loading only start a timer;
 * Update runs it down and raises the matching event, so a load does not finish inside the call
 * that asked for it. Interstitial and rewarded ads go through the same load, show, tick and close
 * steps, with the ad's kind choosing the callbacks. The view draws the ads and reports taps back
 * to Close and Click. The banner has its own flags, which RefreshBanner combines.
 */
#include "platform/services/HouseAdNetwork.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace platform {

HouseAdNetwork::HouseAdNetwork(Options options)
    : options_(std::move(options)), random_(options_.seed ? Random(options_.seed) : Random()) {
    // NextCreative divides by the size of this list, so it must not be empty.
    if (options_.creatives.empty()) options_.creatives = Options().creatives;
}

HouseAdNetwork::Options HouseAdNetwork::OptionsFrom(const Settings& settings) {
    Options o;
    o.loadDelaySeconds = static_cast<float>(settings.Number("ads.house.loadDelaySeconds", o.loadDelaySeconds));
    o.failLoads = static_cast<int>(settings.Int("ads.house.failLoads", o.failLoads));
    o.fill = settings.Number("ads.house.fill", o.fill);
    o.interstitialCloseSeconds =
        static_cast<float>(settings.Number("ads.house.interstitialCloseSeconds", o.interstitialCloseSeconds));
    o.rewardedSeconds = static_cast<float>(settings.Number("ads.house.rewardedSeconds", o.rewardedSeconds));
    o.revenue = settings.Number("ads.house.revenue", o.revenue);
    if (o.loadDelaySeconds < 0) o.loadDelaySeconds = 0;
    // Tick skips an ad with no time left, so a rewarded ad that started at zero would never pay
    // its reward.
    if (o.rewardedSeconds < 1) o.rewardedSeconds = 1;
    if (o.interstitialCloseSeconds < 0) o.interstitialCloseSeconds = 0;
    return o;
}

void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    // A repeated call is ignored together with its callback.
    if (initialized_ || initializing_) return;
    onInitialized_ = std::move(onInitialized);
    initializing_ = true;
    initializeLeft_ = options_.initializeSeconds;
}

const std::string& HouseAdNetwork::NextCreative() {
    // Banner and full-screen ads draw from one rotation: with three creatives the fourth request
    // gets the first again.
    const std::string& c = options_.creatives[nextCreative_ % options_.creatives.size()];
    ++nextCreative_;
    return c;
}

AdInfo HouseAdNetwork::InfoOf(const FullScreenAd& ad) const {
    return {kNetworkName, ad.unit, ad.kind == Kind::Rewarded ? "REWARDED" : "INTER", options_.revenue};
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    if (bannerCreated_) return;
    bannerUnit_ = adUnitId;
    bannerCreated_ = true;
    bannerLoadLeft_ = options_.loadDelaySeconds;
}

void HouseAdNetwork::ShowBanner(const std::string&) {
    bannerWanted_ = true;
    RefreshBanner();
}

void HouseAdNetwork::HideBanner(const std::string&) {
    bannerWanted_ = false;
    RefreshBanner();
}

void HouseAdNetwork::RefreshBanner() {
    // A show request made before the load or before a view is set is remembered, and takes effect
    // at a later refresh.
    const bool visible = bannerLoaded_ && bannerWanted_ && view_;
    if (visible == bannerVisible_) return;
    bannerVisible_ = visible;
    if (!view_) return;
    if (!visible) return view_->HideBanner();
    view_->ShowBanner(bannerCreative_);
    // Revenue is reported on the first showing only; hiding and showing the banner again adds
    // none.
    if (!bannerPaid_) {
        bannerPaid_ = true;
        if (events.onAdRevenuePaid) events.onAdRevenuePaid(bannerUnit_, {kNetworkName, bannerUnit_, "BANNER", options_.revenue});
    }
}

void HouseAdNetwork::Load(FullScreenAd& ad, const std::string& unit) {
    ad.unit = unit;
    // A request during a load, or with an ad already waiting, renews the unit but starts nothing
    // and raises no event.
    if (ad.loading || ad.ready) return;
    ad.loading = true;
    ad.loadLeft = options_.loadDelaySeconds;
}

void HouseAdNetwork::FinishLoad(FullScreenAd& ad) {
    // Cleared before the events go out, so that a failure handler can ask for the next load
    // straight away.
    ad.loading = false;
    ++ad.loadsMade;
    // With failLoads at 2, loads 1 and 2 fail with the network error and the third goes on to the
    // fill draw.
    const bool failed = ad.loadsMade <= options_.failLoads;
    const bool unfilled = !failed && random_.Value() >= options_.fill;
    if (failed || unfilled) {
        auto& onFailed = ad.kind == Kind::Rewarded ? events.onRewardedAdLoadFailed : events.onInterstitialLoadFailed;
        if (onFailed) onFailed(ad.unit, failed ? kNetworkError : kNoFillError);
        return;
    }
    ad.ready = true;
    ad.creative = NextCreative();
    auto& onLoaded = ad.kind == Kind::Rewarded ? events.onRewardedAdLoaded : events.onInterstitialLoaded;
    if (onLoaded) onLoaded(ad.unit, InfoOf(ad));
}

void HouseAdNetwork::Show(FullScreenAd& ad, const std::string& unit) {
    ad.unit = unit;
    const bool rewarded = ad.kind == Kind::Rewarded;
    // One full-screen ad shows at a time. A refused ad keeps its ready flag and can be shown later
    // without a new load.
    if (!ad.ready || ad.showing || !view_ || interstitial_.showing || rewarded_.showing) {
        auto& onFailed = rewarded ? events.onRewardedAdDisplayFailed : events.onInterstitialDisplayFailed;
        if (onFailed) onFailed(ad.unit, InfoOf(ad));
        return;
    }
    // A loaded ad is used up by one showing.
    ad.ready = false;
    ad.showing = true;
    ad.rewarded = false;
    ad.showLeft = rewarded ? options_.rewardedSeconds : options_.interstitialCloseSeconds;
    // The view's callbacks point into this object, so they must not be called after it is gone.
    FullScreenAd* self = &ad;
    view_->OpenFullScreen(rewarded ? HouseAdView::FullScreen::Rewarded : HouseAdView::FullScreen::Interstitial,
                          ad.creative, [this, self] { Close(*self); }, [this, self] { Click(*self); });
    if (rewarded) {
        view_->SetSecondsLeft(rewardedSecondsLeft());
        // A rewarded ad may be closed from the start, at the cost of the reward; an interstitial
        // has to wait out its delay.
        view_->SetCloseVisible(true);
    } else {
        view_->SetCloseVisible(ad.showLeft <= 0);
    }
    auto& onDisplayed = rewarded ? events.onRewardedAdDisplayed : events.onInterstitialDisplayed;
    if (onDisplayed) onDisplayed(ad.unit, InfoOf(ad));
    if (events.onAdRevenuePaid) events.onAdRevenuePaid(ad.unit, InfoOf(ad));
}

void HouseAdNetwork::Click(FullScreenAd& ad) {
    if (ad.showing && ad.kind == Kind::Rewarded && events.onRewardedAdClicked)
        events.onRewardedAdClicked(ad.unit, InfoOf(ad));
}

void HouseAdNetwork::Close(FullScreenAd& ad) {
    if (!ad.showing) return;
    // The interstitial cannot be closed before its close button shows.
    if (ad.kind == Kind::Interstitial && ad.showLeft > 0) return;
    // Cleared before the dismissed event, because Show refuses while an ad is still marked as
    // showing.
    ad.showing = false;
    if (view_) view_->CloseFullScreen();
    auto& onDismissed = ad.kind == Kind::Rewarded ? events.onRewardedAdDismissed : events.onInterstitialDismissed;
    if (onDismissed) onDismissed(ad.unit, InfoOf(ad));
}

int HouseAdNetwork::rewardedSecondsLeft() const {
    if (!rewarded_.showing) return -1;
    // Rounds up, so 14.2 reads 15 and zero appears only at the end. The small allowance keeps
    // float error from turning 14.00005 into 15.
    return rewarded_.showLeft <= 0 ? 0 : static_cast<int>(std::ceil(rewarded_.showLeft - 1e-4f));
}

void HouseAdNetwork::Tick(FullScreenAd& ad, float seconds) {
    if (ad.loading) {
        ad.loadLeft -= seconds;
        if (ad.loadLeft <= 0) FinishLoad(ad);
    }
    // Once the count has run out the ad stays open until it is closed. An ad shown from its own
    // loaded handler gets here in the same tick and loses that tick's seconds.
    if (!ad.showing || ad.showLeft <= 0) return;
    const int before = ad.kind == Kind::Rewarded ? rewardedSecondsLeft() : 0;
    ad.showLeft -= seconds;
    if (ad.kind == Kind::Interstitial) {
        if (ad.showLeft <= 0 && view_) view_->SetCloseVisible(true);
        return;
    }
    const int after = rewardedSecondsLeft();
    // The view hears only of changes in the whole number: going from 14.2 to 13.9 changes 15 to
    // 14.
    if (after != before && view_) view_->SetSecondsLeft(after);
    if (ad.showLeft <= 0 && !ad.rewarded) {
        ad.rewarded = true;
        if (events.onRewardedAdReceivedReward) events.onRewardedAdReceivedReward(ad.unit, InfoOf(ad));
    }
}

void HouseAdNetwork::Update(float seconds) {
    if (initializing_) {
        initializeLeft_ -= seconds;
        if (initializeLeft_ <= 0) {
            initializing_ = false;
            initialized_ = true;
            Log::Info("house ads: initialised");
            // Both flags are set by now, so the callback already sees an initialised network. It
            // is moved to a local first, which keeps it alive while it runs.
            if (auto done = std::move(onInitialized_)) done();
        }
    }
    if (bannerCreated_ && !bannerLoaded_) {
        bannerLoadLeft_ -= seconds;
        if (bannerLoadLeft_ <= 0) {
            bannerLoaded_ = true;
            bannerCreative_ = NextCreative();
            if (events.onBannerAdLoaded) events.onBannerAdLoaded(bannerUnit_, {kNetworkName, bannerUnit_, "BANNER", options_.revenue});
            // Shows the banner now if it was asked for during the load.
            RefreshBanner();
        }
    }
    Tick(interstitial_, seconds);
    Tick(rewarded_, seconds);
}

}  // namespace platform
