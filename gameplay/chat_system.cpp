/*
 * Moves typed text from an input field into a history text.
 */
#include "gameplay/chat_system.h"

#include "engine/io/exceptions.h"

void ChatSystem::SendMessage() {
    if (!chatInput) throw Engine::NullReferenceException("chatInput");
    std::string typed = chatInput->GetText();
    if (typed.empty()) return;
    // Checked after the empty test, so an empty line returns quietly even without a history.
    if (!chatHistory) throw Engine::NullReferenceException("chatHistory");
    chatHistory->SetText(chatHistory->GetText() + "\nPlayer: " + typed);
    chatInput->SetText("");
}
