/*
 * Carries an installation from the file copy to the enabled open button, and handles retry and
 * leaving. Start and RetryInstall both go through StartInstall, which packs handles to the page's
 * objects into InstallTargets and spawns Install with the current token. Install waits for the
 * copy, then for the loading bar, and only then goes on to CompleteInstall or ShowFailure.
 * ReturnToPreviousPage reads the downloaded flag that a completed run sets, and otherwise cancels
 * through the same token source.
 */
#include "install/addon_installer_page.h"

#include "ads/ads_controller.h"
#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"
#include "engine/localisation/localization.h"
#include "engine/tasks/task_scope.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "install/copies_in_progress.h"
#include "install/loaders/file_loader.h"
#include "shell/loading_bar.h"
#include "shell/page_opener.h"

using Scripts::FileLoaders::FileLoader;
using Scripts::FileLoaders::LoadResult;

namespace {
constexpr const char* INSTALL_TABLE = "InstallTable";
}

AddonInstallerPage::AddonInstallerPage(LoadingBar* loadingBar, Engine::Button* openAddonButton,
                                       Engine::Image* openAddonButtonImage, Engine::Color openAddonColor,
                                       Engine::Image* buttonImage, Engine::Button* returnButton,
                                       FailureViews failureViews)
    : _loadingBar(loadingBar),
      _openAddonButton(openAddonButton),
      _openAddonButtonImage(openAddonButtonImage),
      _openAddonColor(openAddonColor),
      _buttonImage(buttonImage),
      _returnButton(returnButton),
      _installErrorText(failureViews.installErrorText),
      _retryInstallButton(failureViews.retryInstallButton),
      _noConnectionPanel(failureViews.noConnectionPanel) {}

std::string AddonInstallerPage::ErrorTextKey(LoadResult result) {
    switch (result) {
        case LoadResult::DiskIsFull: return "InstallErrorDiskIsFull";
        case LoadResult::NoAccess: return "InstallErrorNoAccess";
        case LoadResult::InternalError: return "InstallErrorInternalError";
        case LoadResult::UnknownError: return "InstallErrorUnknownError";
        // ShowFailure takes the empty key as the sign to leave the text and the retry button
        // hidden.
        default: return "";
    }
}

void AddonInstallerPage::Awake() {
    Connect(_returnButton, [this] { ReturnToPreviousPage(); });
    Connect(_retryInstallButton, [this] { RetryInstall(); });
}

void AddonInstallerPage::Start() {
    // Stays disabled until CompleteInstall, so the file cannot be opened from here before its copy
    // is done.
    if (Engine::Button* button = _openAddonButton.Get()) button->SetInteractable(false);
    StartInstall();
}

void AddonInstallerPage::StartInstall() {
    // Filled by position, so the order must follow the fields of InstallTargets. Several fields
    // share a type, and swapping two of those would still compile.
    InstallTargets targets{_loadingBar,       _openAddonButton,   _openAddonButtonImage, _openAddonColor,
                           _buttonImage,      _installErrorText,  _retryInstallButton,   _noConnectionPanel};
    // Clears what the last run showed, so a retry does not copy beneath an old error.
    HideFailure(targets);
    // The copy outlives the page (the back key leaves it running): the world owns it.
    Engine::TaskScope::Of(GetWorld()).Spawn(Install(std::move(targets), _cancellationTokenSource.Token()));
}

void AddonInstallerPage::RetryInstall() {
    // Replaced before StartInstall takes its token, so the new run does not inherit an earlier
    // cancellation.
    _cancellationTokenSource = Engine::CancellationTokenSource();
    StartInstall();
}

// Static with parameters taken by value: the coroutine keeps its own targets and token and needs
// nothing from a page that may be gone.
Engine::Task<> AddonInstallerPage::Install(InstallTargets targets, Engine::CancellationToken token) {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw Engine::NullReferenceException("AddonInstallerPage: there is no current add-on to install");

    // If run 1 is still copying when run 2 starts, the counter reads 2 when run 1 ends, so run 1
    // stores no path.
    const uint64_t run = ++_runsStarted;
    FileLoader fileLoader(addon->FileKey());
    fileLoader.SetExpectedSha256(addon->Sha256());
    if (const AddonRemoteParts* remote = addon->Remote()) fileLoader.SetSourceFolder(remote->packageFolder);
    LoadResult loadResult;
    {
        // The block ends this scope together with the load, even if the load throws, and not after
        // the loading bar.
        CopiesInProgress::Scope copying(addon->FileKey());
        loadResult = co_await fileLoader.Load(token);
    }

    // The bar runs after the copy, whatever its result; a run that outlived
    // its page has no bar left to show.
    if (LoadingBar* loadingBar = targets.loadingBar.Get()) co_await loadingBar->StartLoading();

    if (loadResult != LoadResult::Success) {
        // Shown before the throw, which ends the run.
        ShowFailure(targets, loadResult);
        throw Engine::Exception(Scripts::FileLoaders::LoadResultName(loadResult));
    }
    CompleteInstall(targets);
    if (run == _runsStarted) CurrentAddonPathToFileContainer::SetPathToFile(fileLoader.PathToFile());
}

void AddonInstallerPage::CompleteInstall(const InstallTargets& targets) {
    Engine::Button* openAddonButton = targets.openAddonButton.Get();
    // When the page's objects have gone, the run leaves here before it touches the shared
    // downloaded flag, which may by then concern another add-on.
    if (!openAddonButton || !targets.buttonImage || !targets.openAddonButtonImage) return;
    CurrentAddonContainer::SetIsDownloaded(true);
    openAddonButton->SetInteractable(true);
    targets.openAddonButtonImage->SetColor(targets.openAddonColor);
}

void AddonInstallerPage::ShowFailure(const InstallTargets& targets, LoadResult result) {
    if (result == LoadResult::ConnectionError) {
        if (Engine::GameObject* panel = targets.noConnectionPanel.Get()) panel->SetActive(true);
        return;
    }
    std::string key = ErrorTextKey(result);
    if (key.empty()) return;
    if (Engine::Text* text = targets.installErrorText.Get()) {
        // A static method has no world of its own, so the localisation system is reached through
        // the text's.
        text->SetText(text->GetWorld().System<Engine::Localization>().GetString(INSTALL_TABLE, key));
        text->GetGameObject().SetActive(true);
    }
    if (Engine::Button* retry = targets.retryInstallButton.Get()) retry->GetGameObject().SetActive(true);
}

void AddonInstallerPage::HideFailure(const InstallTargets& targets) {
    if (Engine::Text* text = targets.installErrorText.Get()) text->GetGameObject().SetActive(false);
    if (Engine::Button* retry = targets.retryInstallButton.Get()) retry->GetGameObject().SetActive(false);
    if (Engine::GameObject* panel = targets.noConnectionPanel.Get()) panel->SetActive(false);
}

void AddonInstallerPage::ReturnToPreviousPage() {
    if (CurrentAddonContainer::IsDownloaded()) {
        if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
        Opener().Return(Page::AddonInfo);
    } else {
        // A failed run does not set the flag, so leaving after a failure takes this branch too,
        // although no copy is running.
        _cancellationTokenSource.Cancel();
        _cancellationTokenSource.Release();
        Opener().Open(Page::CancelInstall);
    }
}
