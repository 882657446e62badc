/*
 * Walks first and then turns, so each step uses the facing from before that frame's turn.
 */
#include "gameplay/player_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void PlayerController::Update() {
    Move();
    Rotate();
}

void PlayerController::Move() {
    float vertical = GetWorld().GetInput().GetAxis("Vertical");
    Engine::Transform& t = GetTransform();
    // A full axis at speed 5 over 0.02 s moves 0.1 units; a negative axis walks backwards.
    t.SetPosition(t.Position() + t.Forward() * (vertical * moveSpeed * GetWorld().GetClock().DeltaTime()));
}

void PlayerController::Rotate() {
    float horizontal = GetWorld().GetInput().GetAxis("Horizontal");
    Engine::Transform& t = GetTransform();
    // A full axis at 720 over 0.02 s turns 14.4 degrees.
    t.Rotate(t.Up(), horizontal * rotateSpeed * GetWorld().GetClock().DeltaTime());
}
