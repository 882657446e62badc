/*
 * Finds the health component once at start, sets the slider's maximum from it and then copies the
 * current health over every frame.
 */
#include "gameplay/ui_health_bar.h"

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "gameplay/health_system.h"

void UIHealthBar::Start() {
    healthSystem = GetGameObject().GetComponentInParent<HealthSystem>();
    if (!healthSystem) throw Engine::NullReferenceException("healthSystem");
    if (!healthSlider) throw Engine::NullReferenceException("healthSlider");
    healthSlider->SetMaxValue(static_cast<float>(healthSystem->maxHealth));
    // The bar starts full; the current health takes over at the first Update.
    healthSlider->SetValue(static_cast<float>(healthSystem->maxHealth));
}

void UIHealthBar::Update() {
    if (healthSystem && healthSlider) healthSlider->SetValue(static_cast<float>(healthSystem->currentHealth));
}
