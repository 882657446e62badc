// Opening the add-on list page with 10,000 add-ons, scrolling it, filtering
// it as someone types, and its still frames with a fetched catalogue's rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/templates/page_templates.h"
#include "catalogue/addon_data.h"
#include "catalogue/addon_data_list.h"
#include "catalogue/addon_data_list_asset.h"
#include "catalogue/current_addon_container.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sdl_session.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "settings/button_sound_player.h"
#include "shell/page_opener.h"

namespace {

constexpr int ADDONS = 10000;

// Names for every generated add-on, so lookups hit real entries.
class GeneratedTables {
public:
    GeneratedTables() : _folder(std::filesystem::temp_directory_path() / "addon_list_bench_tables") {
        std::filesystem::create_directories(_folder / "en");
        std::ofstream(_folder / "locales.json") << R"([{"code": "en", "name": "English"}])";
        std::ofstream table(_folder / "en/AddonDataTable.json");
        table << "{";
        for (int i = 0; i < ADDONS; ++i)
            table << (i ? "," : "") << "\"Addon" << i << "Name\": \"Generated add-on number " << i << "\"";
        table << "}";
    }
    ~GeneratedTables() { std::filesystem::remove_all(_folder); }
    std::string Folder() const { return _folder.string(); }

private:
    std::filesystem::path _folder;
};

// 10,000 records sharing the shipped icons and screenshots, as a large
// catalogue of real content would share few distinct pictures per row.
std::shared_ptr<const AddonDataList> GeneratedCatalogue() {
    static const char* ICONS[] = {"castle", "sky_islands", "furniture_pack", "dragon_riders", "modern_house",
                                  "zombie_siege", "railway_express"};
    std::vector<std::shared_ptr<const AddonData>> addons;
    addons.reserve(ADDONS);
    for (int i = 0; i < ADDONS; ++i) {
        auto icon = Engine::Sprite::FromPicture(std::string("catalogue/icons/") + ICONS[i % 7] + ".png", 128, 128);
        addons.push_back(std::make_shared<AddonData>("Addon" + std::to_string(i), "", icon,
                                                     std::vector<Engine::SpritePtr>{}, "addons/x.addonpkg"));
    }
    return std::make_shared<AddonDataList>(std::move(addons));
}

// A world with the pages' canvas, ready to open the list page.
struct ListWorld {
    explicit ListWorld(const GeneratedTables& tables, std::shared_ptr<const AddonDataList> catalogue) {
        world.GetClock().SetVirtual(1.0 / 60.0);
        world.Paths().assetsPath = std::string(ADDON_SOURCE_DIR) + "/assets";
        auto& localization = world.System<Engine::Localization>();
        localization.SetTablesFolder(tables.Folder());
        world.System<AddonDataListAsset>().Set(std::move(catalogue));
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // Rows and buttons take the opener and the click player; no page is opened here.
        world.System<Engine::DiContainer>().BindInstance(canvas->AddComponent<PageOpener>(&CurrentAddonContainer::IsDownloaded));
        world.System<Engine::DiContainer>().BindInstance(canvas->AddComponent<ButtonSoundPlayer>());
        // The list opens long after the application's start-up, which has
        // read the locale's tables by then: its frames are not part of the opening.
        localization.Initialize();
        for (int frame = 0; frame < 10 && !localization.IsInitialized(); ++frame) world.Tick();
        if (!localization.IsInitialized()) throw std::runtime_error("localisation did not start up");
    }
    Engine::World world;
    Engine::GameObject* canvas = nullptr;
};

// Creating the page and its first frame, in which every row is made.
void BM_OpenAddonListPage10k(benchmark::State& state) {
    Engine::Log::RemoveAllSinks();
    GeneratedTables tables;
    auto catalogue = GeneratedCatalogue();
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<ListWorld>(tables, catalogue);
        state.ResumeTiming();
        list->world.System<Engine::DiContainer>().Instantiate(AddonsTemplate(), list->canvas);
        list->world.Tick();
        state.PauseTiming();
        if (list->world.Find("Addon:Addon9999") == nullptr) state.SkipWithError("the last row was not created");
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAddonListPage10k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Closing the open list page right after its first frame, while its ad
// blocks' colliders still touch: destroying the page object and the frame
// that follows. Beside it (world_ms), ending a whole world in the same state.
void BM_CloseAddonListPage10k(benchmark::State& state) {
    Engine::Log::RemoveAllSinks();
    GeneratedTables tables;
    auto catalogue = GeneratedCatalogue();
    auto openList = [&] {
        auto list = std::make_unique<ListWorld>(tables, catalogue);
        Engine::GameObject& page = list->world.System<Engine::DiContainer>().Instantiate(AddonsTemplate(), list->canvas);
        list->world.Tick();
        return std::make_pair(std::move(list), &page);
    };
    double worldSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto [list, page] = openList();
        state.ResumeTiming();
        list->world.Destroy(*page);
        list->world.Tick();
        state.PauseTiming();
        if (list->world.Find("Addon:Addon9999") != nullptr) state.SkipWithError("the page outlived its closing");
        list.reset();
        auto [whole, unused] = openList();
        auto t0 = std::chrono::steady_clock::now();
        whole.reset();
        worldSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["world_ms"] = benchmark::Counter(worldSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CloseAddonListPage10k)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame while a finger drags the open list, drawn offscreen at
// 1080x2400: the frame's logic, layout and the drawing of what is visible.
void BM_ScrollAddonListFrame10k(benchmark::State& state) {
    Engine::Log::RemoveAllSinks();
    Engine::SdlSession sdl(Engine::SdlSession::Mode::Headless);
    if (!sdl.Ok()) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    GeneratedTables tables;
    ListWorld list(tables, GeneratedCatalogue());
    list.world.System<Engine::DiContainer>().Instantiate(AddonsTemplate(), list.canvas);
    list.world.Tick(2);
    auto& input = list.world.GetInput();
    Engine::Vector2 pointer{540, 600};
    input.QueuePointerPosition(pointer);
    input.QueuePointer(true);
    list.world.Tick();
    Engine::OffscreenTarget target(list.world.Paths().assetsPath);
    std::string error;
    if (!target.Draw(list.world, error)) {  // the first draw decodes the pictures
        state.SkipWithError(error.c_str());
        return;
    }
    float direction = 1;
    double tickSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        pointer.y += 40 * direction;
        if (pointer.y > 2200 || pointer.y < 300) direction = -direction;
        input.QueuePointerPosition(pointer);
        auto t0 = std::chrono::steady_clock::now();
        list.world.Tick();
        auto t1 = std::chrono::steady_clock::now();
        target.Draw(list.world, error);
        auto t2 = std::chrono::steady_clock::now();
        tickSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Where the frame goes: the engine's frame (input, layout) and the drawing.
    state.counters["tick_ms"] = benchmark::Counter(tickSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(drawSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollAddonListFrame10k)->Unit(benchmark::kMillisecond);

// One keystroke in the search field of the open list: the filter over
// 10,000 names, the rows' flags, the blocks moved, and the frame that lays
// the list out again. The queries narrow and widen in turn, so that every
// keystroke changes which rows are shown.
void BM_FilterAddonListKeystroke10k(benchmark::State& state) {
    Engine::Log::RemoveAllSinks();
    GeneratedTables tables;
    ListWorld list(tables, GeneratedCatalogue());
    list.world.System<Engine::DiContainer>().Instantiate(AddonsTemplate(), list.canvas);
    list.world.Tick(2);
    auto* field = list.world.Find("SearchField")->GetComponent<Engine::InputField>();
    const char* queries[] = {"n", "nu", "number 1", "number 12", "number 123", "number 1234", "zzz", "ADD-ON", ""};
    size_t next = 0;
    double filterSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        field->SetText(queries[next++ % std::size(queries)]);
        auto t1 = std::chrono::steady_clock::now();
        list.world.Tick();
        auto t2 = std::chrono::steady_clock::now();
        filterSeconds += std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The filter itself, and the engine's frame that follows the change.
    state.counters["filter_ms"] = benchmark::Counter(filterSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] = benchmark::Counter(frameSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FilterAddonListKeystroke10k)->Unit(benchmark::kMillisecond);

// 10,000 records of a fetched catalogue. Their icons are read from the
// shipped files by local address, so that no network takes part.
std::shared_ptr<const AddonDataList> GeneratedFetchedCatalogue() {
    static const char* ICONS[] = {"castle", "sky_islands", "furniture_pack", "dragon_riders", "modern_house",
                                  "zombie_siege", "railway_express"};
    std::vector<std::shared_ptr<const AddonData>> addons;
    addons.reserve(ADDONS);
    for (int i = 0; i < ADDONS; ++i) {
        auto remote = std::make_shared<AddonRemoteParts>();
        remote->iconUrl = std::string(ADDON_SOURCE_DIR) + "/assets/catalogue/icons/" + ICONS[i % 7] + ".png";
        addons.push_back(std::make_shared<AddonData>("Addon" + std::to_string(i), "", nullptr,
                                                     std::vector<Engine::SpritePtr>{}, "addons/x.addonpkg", true, "",
                                                     std::move(remote)));
    }
    return std::make_shared<AddonDataList>(std::move(addons));
}

// One frame of the open list while nothing moves, a second after it opened:
// with the built-in catalogue's rows (0), and with a fetched catalogue's
// rows (1), whose icons off screen still look each frame whether they are
// shown yet.
void BM_StillAddonListFrame10k(benchmark::State& state) {
    Engine::Log::RemoveAllSinks();
    GeneratedTables tables;
    const bool fetched = state.range(0) == 1;
    ListWorld list(tables, fetched ? GeneratedFetchedCatalogue() : GeneratedCatalogue());
    const auto data = std::filesystem::temp_directory_path() / "addon_list_bench_data";
    list.world.Paths().persistentDataFolder = data.string();
    list.world.System<Engine::DiContainer>().Instantiate(AddonsTemplate(), list.canvas);
    list.world.Tick(60);
    for (auto _ : state) list.world.Tick();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StillAddonListFrame10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
