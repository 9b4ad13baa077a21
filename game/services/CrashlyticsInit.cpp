#include "game/services/CrashlyticsInit.h"

#include <fmt/chrono.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/services/RemoteNumbers.h"
#include "game/services/SdkServices.h"

namespace quill::services {

namespace {
std::string utcText(std::chrono::system_clock::time_point t) {
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", std::chrono::floor<std::chrono::seconds>(t));
}
}  // namespace

void CrashlyticsInit::awake() {
  SetInstance();
  if (!element().parent()) engine().dontDestroyOnLoad(&element());
  // A service put there before (a test's stand-in) keeps its place.
  if (auto& links = engine().service<ServiceLinks>(); !links.remote) links.remote = &view_;
}

void CrashlyticsInit::onDestroy() {
  if (auto* links = engine().findService<ServiceLinks>(); links && links->remote == &view_) links->remote = nullptr;
}

sdk::RemoteConfig* CrashlyticsInit::remote() const {
  SdkServices* s = sdkServices(engine());
  return s ? s->remoteConfig.get() : nullptr;
}

void CrashlyticsInit::start() {
  SdkServices* s = sdkServices(engine());
  if (s && s->crashReporting) s->crashReporting->start();
  if (!s || !s->analytics) {
    log::info("telemetry: no analytics SDK in this build; the remote configuration keeps its defaults");
    return;
  }
  // Step 1: the SDKs' dependencies; the answer comes later, on the main thread.
  s->analytics->checkAndFixDependencies([self = Ref<CrashlyticsInit>(this)](sdk::DependencyStatus status) {
    if (self) self->dependenciesChecked(status);
  });
}

void CrashlyticsInit::dependenciesChecked(sdk::DependencyStatus status) {
  if (status != sdk::DependencyStatus::Available) {
    log::error("Could not resolve all dependencies: {}", sdk::toString(status));
    return;
  }
  SdkServices* s = sdkServices(engine());
  log::info("crashlytics_ready (app {})", s && s->analytics ? s->analytics->defaultAppName() : std::string("none"));
  isAnalyticsSDKInitialized = 1;
  FetchDataAsync();
}

void CrashlyticsInit::FetchDataAsync() {
  sdk::RemoteConfig* config = remote();
  if (!config) {
    log::info("telemetry: no remote configuration in this build; its defaults apply");
    return;
  }
  // The switch, and the game's own numbers as the defaults of their keys.
  sdk::ConfigMap defaults{{kDatabaseEasy, "0"}};
  const game::GameNumbers own;
  for (const NumberKey& k : numberKeys()) defaults.emplace(std::string(k.key), numberText(own, k.key));
  config->setDefaults(defaults);
  log::info("Fetching data...");
  config->fetch(std::chrono::seconds(0), [self = Ref<CrashlyticsInit>(this)](sdk::FetchCompletion completion) {
    if (self) self->FetchComplete(completion);
  });
}

void CrashlyticsInit::FetchComplete(sdk::FetchCompletion completion) {
  switch (completion) {
    case sdk::FetchCompletion::Cancelled: log::info("Fetch canceled."); break;
    case sdk::FetchCompletion::Failed: log::info("Fetch encountered an error."); break;
    case sdk::FetchCompletion::Completed: log::info("Fetch completed successfully!"); break;
  }
  sdk::RemoteConfig* config = remote();
  if (!config) return;
  const sdk::FetchInfo info = config->lastFetchInfo();
  switch (info.status) {
    case sdk::LastFetchStatus::Success: {
      if (completion != sdk::FetchCompletion::Completed) break;
      // Ready only once the fetched values are the ones getValue() answers with.
      config->fetchAndActivate([self = Ref<CrashlyticsInit>(this)](sdk::FetchCompletion done, bool) {
        if (!self) return;
        sdk::RemoteConfig* c = self->remote();
        if (done != sdk::FetchCompletion::Completed || !c) {
          log::warning("remote configuration: the fetched values could not be activated ({}); the defaults stay",
                       sdk::toString(done));
          return;
        }
        self->isRemoteConfigInitialized = 1;
        log::info("Remote data loaded and ready (last fetch time {}).", utcText(c->lastFetchInfo().fetchTime));
      });
      break;
    }
    case sdk::LastFetchStatus::Pending: log::info("Latest Fetch call still pending."); break;
    case sdk::LastFetchStatus::Failure:
      if (info.failureReason == sdk::FetchFailureReason::Throttled)
        log::info("Fetch throttled until {}", utcText(info.throttledEndTime));
      else
        log::info("Fetch failed for unknown reason");
      break;
  }
}

std::int64_t CrashlyticsInit::getLong(std::string_view key, std::int64_t fallback) const {
  const sdk::RemoteConfig* config = remote();
  if (!config) return fallback;
  const sdk::ConfigValue value = config->getValue(key);
  return value.source() == sdk::ConfigValue::Source::Static ? fallback : value.asLong();
}

std::optional<std::string> CrashlyticsInit::getServedText(std::string_view key) const {
  const sdk::RemoteConfig* config = remote();
  if (!config) return std::nullopt;
  const sdk::ConfigValue value = config->getValue(key);
  if (value.source() != sdk::ConfigValue::Source::Remote) return std::nullopt;
  return value.asString();
}

}  // namespace quill::services
