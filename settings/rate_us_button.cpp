/*
 * Connects the button's click to AppReview::RateByLink in Awake, and throws there if the object
 * has no Button.
 */
#include "settings/rate_us_button.h"

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/ui/button.h"
#include "settings/app_review.h"

void RateUsButton::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) throw Engine::NullReferenceException("RateUsButton needs a Button on its object");
    button->OnClick().Connect(*this, [] { AppReview::RateByLink(); });
}
