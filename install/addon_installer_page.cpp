#include "install/addon_installer_page.h"

#include "ads/ads_controller.h"
#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/task_scope.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "install/loaders/file_loader.h"
#include "shell/loading_bar.h"
#include "shell/page_opener.h"

using Scripts::FileLoaders::FileLoader;
using Scripts::FileLoaders::LoadResult;

AddonInstallerPage::AddonInstallerPage(LoadingBar* loadingBar, Engine::Button* openAddonButton,
                                       Engine::Image* openAddonButtonImage, Engine::Color openAddonColor,
                                       Engine::Image* buttonImage, Engine::Button* returnButton)
    : _loadingBar(loadingBar), _openAddonButton(openAddonButton), _openAddonButtonImage(openAddonButtonImage),
      _openAddonColor(openAddonColor), _buttonImage(buttonImage), _returnButton(returnButton) {}

void AddonInstallerPage::Awake() { Connect(_returnButton, [this] { ReturnToPreviousPage(); }); }

void AddonInstallerPage::Start() {
    if (Engine::Button* button = _openAddonButton.Get()) button->SetInteractable(false);
    // The copy outlives the page (the back key leaves it running): the world owns it.
    Engine::TaskScope::Of(GetWorld())
        .Spawn(Install({_loadingBar, _openAddonButton, _openAddonButtonImage, _openAddonColor, _buttonImage},
                       _cancellationTokenSource.Token()));
}

Engine::Task<> AddonInstallerPage::Install(InstallTargets targets, Engine::CancellationToken token) {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw Engine::NullReferenceException("AddonInstallerPage: there is no current add-on to install");

    const uint64_t run = ++_runsStarted;
    FileLoader fileLoader(addon->FileKey());
    const LoadResult loadResult = co_await fileLoader.Load(token);

    // The bar runs after the copy, whatever its result; a run that outlived
    // its page has no bar left to show.
    if (LoadingBar* loadingBar = targets.loadingBar.Get()) co_await loadingBar->StartLoading();

    if (loadResult != LoadResult::Success) throw Engine::Exception(Scripts::FileLoaders::LoadResultName(loadResult));
    CompleteInstall(targets);
    if (run == _runsStarted) CurrentAddonPathToFileContainer::SetPathToFile(fileLoader.PathToFile());
}

void AddonInstallerPage::CompleteInstall(const InstallTargets& targets) {
    Engine::Button* openAddonButton = targets.openAddonButton.Get();
    if (!openAddonButton || !targets.buttonImage || !targets.openAddonButtonImage) return;
    CurrentAddonContainer::SetIsDownloaded(true);
    openAddonButton->SetInteractable(true);
    targets.openAddonButtonImage->SetColor(targets.openAddonColor);
}

void AddonInstallerPage::ReturnToPreviousPage() {
    if (CurrentAddonContainer::IsDownloaded()) {
        if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
        Opener().Return(Page::AddonInfo);
    } else {
        _cancellationTokenSource.Cancel();
        _cancellationTokenSource.Release();
        Opener().Open(Page::CancelInstall);
    }
}
