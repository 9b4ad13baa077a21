#include "app/DesktopServices.h"

#include <memory>

#include "engine/Engine.h"
#include "game/services/SdkServices.h"
#include "game/services/ServiceLinks.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/desktop/AdNetworkSettings.h"
#include "sdk/desktop/CrashHandler.h"
#include "sdk/desktop/DesktopNotifications.h"
#include "sdk/desktop/DesktopRemoteConfig.h"
#include "sdk/desktop/DesktopSharing.h"
#include "sdk/desktop/DesktopTelemetry.h"
#include "sdk/desktop/HouseAdNetwork.h"
#ifdef __EMSCRIPTEN__
#include "sdk/web/BrowserSharing.h"
#endif

namespace quill::app {

DesktopServiceHandles installDesktopServices(Engine& engine, const sdk::ServiceSettings& settings,
                                             const std::filesystem::path& dataDir, DesktopServiceOptions options) {
  auto& queue = engine.service<sdk::MainThreadQueue>();
  auto services = std::make_unique<services::SdkServices>();
  DesktopServiceHandles handles;

  auto events = std::make_shared<sdk::DesktopEvents>(dataDir, settings.collectorUrl, options.backgroundUpload);
  handles.events = events.get();
  services->keepAlive.push_back(events);
  services->analytics = std::make_unique<sdk::DesktopAnalytics>(queue, *events);
  services->attribution = std::make_unique<sdk::DesktopAttribution>(*events);

  auto remote = std::make_unique<sdk::DesktopRemoteConfig>(
      queue, dataDir,
      sdk::DesktopRemoteConfig::Source{settings.remoteConfigUrl, settings.remoteConfigFile,
                                       settings.remoteConfigTimeoutSeconds});
  handles.remoteConfig = remote.get();
  services->remoteConfig = std::move(remote);

  services->crashReporting = std::make_unique<sdk::DesktopCrashReporting>(dataDir);

  auto reminders = std::make_unique<sdk::DesktopNotifications>(queue, dataDir);
  handles.notifications = reminders.get();
  services->notifications = std::move(reminders);

  // A share opens the share address through the engine's URL opener; the page reaches the
  // sheet through its service links.
#ifdef __EMSCRIPTEN__
  // In a browser: its share sheet where it has one, the same link otherwise.
  services->sharing = std::make_unique<sdk::BrowserSharing>(engine, settings.shareInstalled, settings.shareUrl);
#else
  services->sharing = std::make_unique<sdk::DesktopSharing>(engine, settings.shareInstalled, settings.shareUrl);
#endif
  engine.service<services::ServiceLinks>().share = services->sharing.get();

  // Without an SDK key the ad SDK never starts; the game says so once (Applovin).
  if (!settings.sdkKey.empty()) {
    auto ads = std::make_unique<sdk::HouseAdNetwork>(queue, settings.adUnits,
                                                      sdk::loadAdNetworkSettings(settings.adNetworkFile));
    handles.ads = ads.get();
    services->ads = std::move(ads);
  }
  services->sdkKey = settings.sdkKey;
  services->adUnits = settings.adUnits;

  engine.setService(std::move(services));
  return handles;
}

}  // namespace quill::app
