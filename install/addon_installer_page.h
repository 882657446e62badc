#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "shell/page_component.h"

#include "install/loaders/load_result.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}
class LoadingBar;

// Where a failed installation says so on the installer page; every part may
// be absent.
struct InstallFailureViews {
    Engine::Text* installErrorText = nullptr;
    Engine::Button* retryInstallButton = nullptr;
    Engine::GameObject* noConnectionPanel = nullptr;
};

// The installer page: on its first frame it copies the current add-on's file
// (a FileLoader for its file key), then runs the loading bar, then, if the
// copy succeeded, marks the add-on downloaded, enables and recolours the open
// button and stores the file's path. Any other result ends the run with an
// error named after the result, written to the log at exception level; a
// failure also says so on the page: a connection error shows the
// no-connection panel (its reload button leads to the add-on page), every
// other failure one sentence for its result and a retry button, which runs
// the installation again on this page with a new cancellation source. A
// cancelled run shows nothing.
//
// The run is a task of the world's scope, not the page's: it outlives the
// page (the back key leaves the copy running). It keeps handles, never the page itself, and
// touches the page's objects only while they live; when the loading bar is
// gone before the copy ends, the run skips it. A run stores its path only
// while it is the latest one: a run that outlived its page never overrides
// the path of an installer run started after it. The return button cancels
// the copy only while the add-on is not downloaded.
class AddonInstallerPage : public PageComponent {
public:
    using FailureViews = InstallFailureViews;

    // The install table's sentence for a failed result ("" for the results
    // that show none: Success, InProgress, Cancel, ConnectionError).
    static std::string ErrorTextKey(Scripts::FileLoaders::LoadResult result);

    AddonInstallerPage(LoadingBar* loadingBar = nullptr, Engine::Button* openAddonButton = nullptr,
                       Engine::Image* openAddonButtonImage = nullptr,
                       Engine::Color openAddonColor = Engine::Color::White(), Engine::Image* buttonImage = nullptr,
                       Engine::Button* returnButton = nullptr, FailureViews failureViews = {});

    std::string TypeName() const override { return "AddonInstallerPage"; }

protected:
    void Awake() override;
    void Start() override;

private:
    // What a run needs from the page, held by handles.
    struct InstallTargets {
        Engine::Handle<LoadingBar> loadingBar;
        Engine::Handle<Engine::Button> openAddonButton;
        Engine::Handle<Engine::Image> openAddonButtonImage;
        Engine::Color openAddonColor;
        Engine::Handle<Engine::Image> buttonImage;
        Engine::Handle<Engine::Text> installErrorText;
        Engine::Handle<Engine::Button> retryInstallButton;
        Engine::Handle<Engine::GameObject> noConnectionPanel;
    };

    void StartInstall();
    static Engine::Task<> Install(InstallTargets targets, Engine::CancellationToken token);
    // Installer runs started in this process; a run's number tells whether a
    // later one has started since.
    static inline uint64_t _runsStarted = 0;
    static void CompleteInstall(const InstallTargets& targets);
    static void ShowFailure(const InstallTargets& targets, Scripts::FileLoaders::LoadResult result);
    static void HideFailure(const InstallTargets& targets);
    void RetryInstall();
    void ReturnToPreviousPage();

    Engine::Handle<LoadingBar> _loadingBar;
    Engine::Handle<Engine::Button> _openAddonButton;
    Engine::Handle<Engine::Image> _openAddonButtonImage;
    Engine::Color _openAddonColor;
    Engine::Handle<Engine::Image> _buttonImage;
    Engine::Handle<Engine::Button> _returnButton;
    Engine::Handle<Engine::Text> _installErrorText;
    Engine::Handle<Engine::Button> _retryInstallButton;
    Engine::Handle<Engine::GameObject> _noConnectionPanel;
    Engine::CancellationTokenSource _cancellationTokenSource;
};
