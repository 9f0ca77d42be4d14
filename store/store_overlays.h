#pragma once
// The desktop's stand-ins for the phone's own screens, drawn as game UI: a purchase
// confirmation the player accepts or cancels (nothing is charged), and the advertisement
// overlay that says plainly it is a placeholder for an advertisement, counts down the
// seconds the platform gives and has a close button. The platform shows them through
// its overlay presenter hook; while none is on screen the timed stand-in answers.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "platform/overlay_presenter.h"

namespace tr {

class StoreOverlays final : public Behaviour, public OverlayPresenter {
public:
    static StoreOverlays* instance;

    Handle<Node> goPurchase, goAd;
    Handle<Label> lbProduct, lbPrice, lbAdSeconds, lbAdKind;

    ~StoreOverlays() override;
    void awake() override;
    void update() override;
    void on_destroy() override;

    void present_ad(AdFormat format, double seconds, std::function<void(AdOutcome)> done) override;
    void present_purchase(const std::string& product_id, const std::string& price_text,
                          std::function<void(bool accepted)> done) override;

    void Btn_Accept();    // the confirmation's buy button
    void Btn_Cancel();    // its cancel button
    void Btn_Close_Ad();  // the ad's close button: early means no reward

    bool ad_showing() const { return bool(ad_done_); }
    bool purchase_showing() const { return bool(purchase_done_); }

private:
    void finish_ad(AdOutcome o);
    void finish_purchase(bool accepted);
    void show_seconds();

    std::function<void(AdOutcome)> ad_done_;
    std::function<void(bool)> purchase_done_;
    double ad_left_ = 0;
    int shown_seconds_ = -1;
    bool registered_ = false;
};

struct SceneBuild;
void build_store_overlays(SceneBuild& b);

}  // namespace tr
