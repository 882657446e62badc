// Waiting for the start-up from a routine and from a task, as the language
// selection does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/localisation/localization.h"
#include "engine/schedule/routine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Localization;

class Chooser : public Engine::Component {
public:
    std::vector<std::string> applied;

    void Choose(const std::string& code) { Engine::StartRoutine(*this, Apply(code)); }

private:
    // The code is taken by value because the routine resumes in a later frame, when the temporary
    // string that Choose was given is already gone; a reference would dangle.
    Engine::Routine Apply(std::string code) {
        auto& service = GetWorld().System<Localization>();
        co_await Engine::Routine::WaitUntil{[&service] { return service.IsInitialized(); }};
        service.SetSelectedLocale(code);
        applied.push_back(code);
    }
};

// The task keeps the reference across its suspension, so the service must live until the task has
// completed. In the test the world is declared before the task and is therefore destroyed after
// it.
Engine::Task<std::string> GreetingWhenReady(Localization& service) {
    co_await Engine::WaitUntil([&service] { return service.IsInitialized(); });
    co_return service.GetString("Sample", "Greeting");
}

TEST(LocalizationWaitTest, RoutineAndTaskResumeOnceTheStartUpHasCompleted) {
    TestSupport::TestWorld test;
    auto& service = test.world.System<Localization>();
    service.SetTablesFolder(std::string(ADDON_SOURCE_DIR) + "/tests/engine/localisation/data");
    auto& chooser = test.world.CreateObject("Chooser").AddComponent<Chooser>();

    chooser.Choose("ru");
    auto greeting = GreetingWhenReady(service);
    // Neither coroutine may pass its wait before the world has ticked, even though both have been
    // started by now.
    EXPECT_TRUE(chooser.applied.empty());
    EXPECT_FALSE(greeting.IsCompleted());

    // Two frames must be enough for the start-up to complete and for both waits to notice it and
    // run on to their ends.
    test.world.Tick(2);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(chooser.applied, std::vector<std::string>{"ru"});
    EXPECT_EQ(service.SelectedLocale().code, "ru");
    ASSERT_TRUE(greeting.IsCompleted());
    // Read after start-up, in whichever locale was selected by then.
    const std::string text = greeting.Result();
    EXPECT_TRUE(text == "Hello" || text == "Привет") << text;
}

}  // namespace
