#include "app/catalogue_scene.h"

#include "ads/admob/admob_network.h"
#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "ads/native/native_ad_controller.h"
#include "ads/native/native_ad_dump_fields.h"
#include "ads/second_network/quarlo_ads_network.h"
#include "app/app_options.h"
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_asset.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/remote_catalogue.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/io/app_paths.h"
#include "engine/localisation/localization.h"
#include "engine/runner/launch_config.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "install/loaders/temporary_file_sweeper.h"
#include "platform/ads_sandbox_file.h"
#include "platform/analytics_file_recorder.h"
#include "platform/desktop_content_opener.h"
#include "platform/sandbox_dump_fields.h"
#include "settings/button_sound_player.h"
#include "settings/button_sound_player_installer.h"
#include "settings/settings_dump_fields.h"
#include "settings/startup_locale.h"
#include "shell/android_back_button_handler.h"
#include "shell/application_start_point.h"
#include "shell/page_animation_data.h"
#include "shell/page_animator.h"
#include "shell/page_installers.h"
#include "shell/page_opener.h"
#include "shell/page_provider.h"

namespace App {
namespace {

// A folder address in one spelling: ending in '/', so that names join to it.
std::string AsFolderAddress(std::string address) {
    if (address.back() != '/') address += '/';
    return address;
}

// With a catalogue address the catalogue comes from its server (the cached
// copy until a fetch brings a new one); its add-on files come from the
// package address when one is given, else from the catalogue's folder.
void UseRemoteCatalogue(Engine::World& world, const AppOptions& options) {
    if (!options.catalogueUrl) return;
    const std::string& packageFolder = world.Paths().streamingAssetsPath;
    std::string url = AsFolderAddress(*options.catalogueUrl);
    RemoteCatalogue::Start(world, {url, Engine::IsWebAddress(packageFolder) ? packageFolder : url});
}

std::vector<std::string> CatalogueFileKeys(Engine::World& world) {
    std::vector<std::string> keys;
    for (const auto& addon : world.System<AddonDataListAsset>().List()->Addons()) keys.push_back(addon->FileKey());
    return keys;
}

}  // namespace

void BuildCatalogueScene(Engine::World& world, const Engine::LaunchConfig& config, const AppOptions& options) {
    // The container runs the installers and injects the scene once the
    // builder is done, before any creation hook.
    world.System<Engine::DiContainer>();
    auto& localization = world.System<Engine::Localization>();
    localization.SetSelectedLocale(StartupLocale::Choose(options.locale, world.Prefs(), StartupLocale::SystemLanguage(),
                                                         localization.AvailableLocales()));
    UseRemoteCatalogue(world, options);
    // Copies that a kill cut short leave their temporary files; none is in use yet.
    Scripts::FileLoaders::TemporaryFileSweeper::Sweep(world.Paths().persistentDataFolder, CatalogueFileKeys(world));
    // The Java side of the desktop: the content opener hands add-ons to the game.
    Platform::DesktopContentOpener::InstallRuntime({.hasWindow = !config.headless, .gameHandler = options.gameHandler});

    Engine::GameObject& root = world.CreateObject("CompositionRoot");
    root.AddComponent<Platform::AnalyticsFileRecorder>(options.analyticsPath);
    root.AddComponent<PageAnimatorInstaller>();
    root.AddComponent<PageOpenerInstaller>();
    root.AddComponent<PageProviderInstaller>();
    root.AddComponent<ButtonSoundPlayerInstaller>();
    root.AddComponent<PageProvider>(PagePrefabMap());

    Engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>().SetReferenceWidth(Templates::REFERENCE_WIDTH);
    Engine::RectTransform::Of(canvas);
    PageAnimationData animation =
        ReadPageAnimationData(Engine::CombinePath(world.Paths().assetsPath, PAGE_ANIMATION_ASSET));
    canvas.AddComponent<PageAnimator>(animation.parameters, animation.pageAnimatorDuration);

    Engine::GameObject& pages = world.CreateObject("Pages", &canvas);
    Engine::RectTransform::Of(pages).Stretch();
    pages.AddComponent<PageOpener>(&CurrentAddonContainer::IsDownloaded);
    // After the pages' container, so that it lies over every page.
    Engine::CanvasGroup& blocking = Scripts::AD::BuildAdsBlockingLayer(canvas);

    // The sandbox networks behave as the --ads-sandbox file says.
    world.System<Platform::AdsSandboxFile>().Load(options.adsSandboxPath);
    Platform::RegisterSandboxDumpFields();
    Scripts::AD::Admob::RegisterNativeAdDumpFields();
    Scripts::AD::Admob::RegisterAdmobNetwork(world, Scripts::AD::Admob::NativeAdController::Factory());
    Scripts::AD::QuarloAds::RegisterQuarloAdsNetwork(world);
    Engine::GameObject& ads = world.CreateObject("AdsController");
    ads.AddComponent<Scripts::AD::AdsController>().SetBlockingImage(&blocking);

    Engine::GameObject& sounds = world.CreateObject("ButtonSoundPlayer");
    sounds.AddComponent<Engine::AudioSource>();
    sounds.AddComponent<ButtonSoundPlayer>(std::vector<Engine::AudioClipPtr>{
        Engine::AudioClip::Load("sounds/click_1.wav"), Engine::AudioClip::Load("sounds/click_2.wav"),
        Engine::AudioClip::Load("sounds/click_3.wav")});
    RegisterSettingsDumpFields();

    world.CreateObject("AndroidBackButtonHandler").AddComponent<AndroidBackButtonHandler>();
    world.CreateObject("ApplicationStartPoint").AddComponent<ApplicationStartPoint>();
}

}  // namespace App
