// Registering the stand-in and naming its store file.
#include "platform/gameservices/GameServices.h"

#include <filesystem>
#include <utility>

#include "engine/render/Overlay.h"

namespace platform::gameservices {

std::shared_ptr<LocalGameServices> Register(std::shared_ptr<engine::KeyValueStore> store,
                                            LocalGameServices::Options options) {
    // The overlay list is made before the facade's client slot, so that at exit it outlives
    // the client whose screen may still be on it.
    (void)engine::Overlays::All();
    auto client = std::make_shared<LocalGameServices>(std::move(store), std::move(options));
    engine::Social::SetClient(client);
    return client;
}

std::string StorePathBeside(std::string_view profilePath) {
    if (profilePath == ":memory:") return std::string(profilePath);
    const std::filesystem::path profile(profilePath);
    std::filesystem::path beside = profile;
    beside.replace_filename(profile.stem().string() + ".gameservices" +
                            (profile.has_extension() ? profile.extension().string() : ".sqlite"));
    return beside.string();
}

}  // namespace platform::gameservices
