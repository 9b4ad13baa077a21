#include "sdk/desktop/HouseAdNetwork.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/graphics/ScreenMetrics.h"

namespace quill::sdk {

HouseAdNetwork::HouseAdNetwork(MainThreadQueue& queue, AdUnits units, AdNetworkSettings settings)
    : queue_(queue), settings_(std::move(settings)), random_(settings_.seed), overlay_(queue.engine()) {
  const std::pair<std::string*, Role> roles[] = {
      {&units.banner, Role::Banner}, {&units.interstitial, Role::Interstitial}, {&units.appOpen, Role::AppOpen}, {&units.rewarded, Role::Rewarded}};
  for (auto& [id, role] : roles) {
    if (id->empty()) {
      log::warning("ads: no {} unit in the settings; its loads fail", roleName(role));
      continue;
    }
    if (units_.count(*id)) {
      log::error("ads: the {} unit has the identifier of another unit; it is ignored", roleName(role));
      continue;
    }
    Unit unit;
    unit.id = *id;
    unit.role = role;
    units_.emplace(*id, std::move(unit));
  }
}

HouseAdNetwork::~HouseAdNetwork() = default;

const char* HouseAdNetwork::roleName(Role role) {
  switch (role) {
    case Role::Banner: return "banner";
    case Role::Interstitial: return "interstitial";
    case Role::AppOpen: return "app-open";
    case Role::Rewarded: return "rewarded";
  }
  return "?";
}

float HouseAdNetwork::bannerHeightPixels(float dpi, bool tablet) {
  const float density = dpi < 165 ? 1 : dpi < 245 ? 1.5f : dpi < 325 ? 2 : dpi < 485 ? 3 : 4;
  return density * (tablet ? 90.0f : 50.0f);
}

HouseAdNetwork::Unit* HouseAdNetwork::find(std::string_view id, Role a, Role b) {
  auto it = units_.find(id);
  return it != units_.end() && (it->second.role == a || it->second.role == b) ? &it->second : nullptr;
}
const HouseAdNetwork::Unit* HouseAdNetwork::find(std::string_view id, Role a, Role b) const {
  return const_cast<HouseAdNetwork*>(this)->find(id, a, b);
}

const AdFormatBehaviour& HouseAdNetwork::behaviour(Role role) const {
  switch (role) {
    case Role::Banner: return settings_.banner;
    case Role::Interstitial: return settings_.interstitial;
    case Role::AppOpen: return settings_.appOpen;
    case Role::Rewarded: return settings_.rewarded;
  }
  return settings_.interstitial;
}

// mt19937's output is fixed by the standard, unlike the library's distributions, so one
// seed gives the same run everywhere.
double HouseAdNetwork::uniform() { return static_cast<double>(random_()) / 4294967296.0; }

LoadOutcome HouseAdNetwork::drawLoad(Role role) {
  const auto& b = behaviour(role);
  const std::size_t n = loadsDrawn_[role]++;
  if (n < b.loads.size()) return b.loads[n];
  return uniform() < b.fill ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

bool HouseAdNetwork::drawShow(Role role) {
  const auto& b = behaviour(role);
  const std::size_t n = showsDrawn_[role]++;
  if (n < b.shows.size()) return b.shows[n];
  return !(uniform() < b.displayFailure);
}

AdInfo HouseAdNetwork::makeAd(const Unit& unit) {
  const double mean = behaviour(unit.role).revenue;
  const double revenue = std::round(mean * (0.75 + 0.5 * uniform()) * 1e6) / 1e6;
  static constexpr const char* kPlacements[] = {"BANNER", "INTER", "APPOPEN", "REWARDED"};
  return {unit.id, settings_.network, kPlacements[static_cast<int>(unit.role)], revenue};
}

void HouseAdNetwork::setSdkKey(std::string_view key) {
  sdkKey_ = std::string(key);
  log::info("ads: SDK key set {}", redacted(sdkKey_));
}

void HouseAdNetwork::initialize(std::function<void()> onInitialised) {
  if (sdkKey_.empty()) {
    log::error("ads: initialise without an SDK key; the ad SDK does not start (set ads.sdkKey in the service settings)");
    return;
  }
  if (initialised_) {
    post(0, std::move(onInitialised));
    return;
  }
  if (initialising_) log::warning("ads: initialise called again while initialising");
  initialising_ = true;
  post(settings_.initDelay, [this, onInitialised = std::move(onInitialised)] {
    if (!initialised_) log::info("ads: {} initialised ({} unit(s))", settings_.network, units_.size());
    initialised_ = true;
    if (onInitialised) onInitialised();
  });
}

void HouseAdNetwork::loadFullscreen(std::string_view id, Role a, Role b) {
  const std::string unitId(id);
  const bool rewarded = a == Role::Rewarded;
  auto fail = [this, unitId, rewarded](double delay, AdError error) {
    post(delay, [this, unitId, rewarded, error] {
      if (rewarded) this->rewarded(unitId).loadFailed.invoke(unitId, error);
      else interstitial(unitId).loadFailed.invoke(unitId, error);
    });
  };
  Unit* unit = find(id, a, b);
  if (!unit) {
    log::error("ads: {} load for an unknown ad unit", rewarded ? "rewarded" : "interstitial");
    return fail(0, {AdErrorCode::InvalidUnit, "unknown ad unit"});
  }
  if (!initialised_) {
    log::warning("ads: {} load before the SDK is initialised", roleName(unit->role));
    return fail(0, {AdErrorCode::NotInitialised, "the SDK is not initialised"});
  }
  if (unit->state == State::Loading || unit->state == State::Showing) return;  // the answer is on its way / in use
  if (unit->state == State::Ready) {
    post(0, [this, unitId, rewarded, ad = unit->ad] {
      if (rewarded) this->rewarded(unitId).loaded.invoke(ad);
      else interstitial(unitId).loaded.invoke(ad);
    });
    return;
  }
  unit->state = State::Loading;
  const LoadOutcome outcome = drawLoad(unit->role);
  const double latency = behaviour(unit->role).latency;
  post(latency, [this, unitId, rewarded, outcome, a, b] {
    Unit* u = find(unitId, a, b);
    if (!u || u->state != State::Loading) return;
    if (outcome != LoadOutcome::Fill) {
      u->state = State::Idle;
      const AdError error = outcome == LoadOutcome::NoFill ? AdError{AdErrorCode::NoFill, "no fill"}
                                                           : AdError{AdErrorCode::Network, "the network did not answer"};
      log::info("ads: {} load failed ({})", roleName(u->role), error.message);
      if (rewarded) this->rewarded(unitId).loadFailed.invoke(unitId, error);
      else interstitial(unitId).loadFailed.invoke(unitId, error);
      return;
    }
    u->state = State::Ready;
    u->ad = makeAd(*u);
    log::info("ads: {} loaded", roleName(u->role));
    const AdInfo ad = u->ad;
    if (rewarded) this->rewarded(unitId).loaded.invoke(ad);
    else interstitial(unitId).loaded.invoke(ad);
  });
}

void HouseAdNetwork::showFullscreen(std::string_view id, Role a, Role b) {
  const std::string unitId(id);
  const bool rewarded = a == Role::Rewarded;
  auto displayFailed = [this, unitId, rewarded](AdInfo ad, AdError error) {
    post(0, [this, unitId, rewarded, ad, error] {
      if (rewarded) this->rewarded(unitId).displayFailed.invoke(ad, error);
      else interstitial(unitId).displayFailed.invoke(ad, error);
    });
  };
  Unit* unit = find(id, a, b);
  if (!unit || unit->state != State::Ready) {
    log::warning("ads: {} shown while not ready", unit ? roleName(unit->role) : "unknown unit");
    return displayFailed(AdInfo{unitId, settings_.network, "", 0}, {AdErrorCode::NotReady, "no ad is loaded"});
  }
  if (overlay_.fullscreenShowing()) {
    log::warning("ads: {} shown while another advert is on screen", roleName(unit->role));
    return displayFailed(unit->ad, {AdErrorCode::Display, "another advert is on screen"});
  }
  const AdInfo ad = unit->ad;
  if (!drawShow(unit->role)) {
    unit->state = State::Idle;
    log::info("ads: {} failed to display", roleName(unit->role));
    return displayFailed(ad, {AdErrorCode::Display, "the advert could not be shown"});
  }
  unit->state = State::Showing;
  const Role role = unit->role;
  log::info("ads: {} on screen", roleName(role));
  post(0, [this, unitId, rewarded, ad] {
    if (rewarded) {
      this->rewarded(unitId).displayed.invoke(ad);
      this->rewarded(unitId).revenuePaid.invoke(ad);
    } else {
      interstitial(unitId).displayed.invoke(ad);
      interstitial(unitId).revenuePaid.invoke(ad);
    }
  });

  const AdFormatBehaviour& f = behaviour(role);
  FullscreenAd screen;
  screen.kind = rewarded ? FullscreenKind::Rewarded : role == Role::AppOpen ? FullscreenKind::AppOpen : FullscreenKind::Interstitial;
  screen.creative = &creativeAt(creatives_++);
  screen.closeDelay = f.closeDelay;
  screen.duration = f.duration;
  screen.autoClose = settings_.autoClose;
  screen.onClick = [this, unitId, rewarded, ad] {
    log::info("ads: advert clicked");
    post(0, [this, unitId, rewarded, ad] {
      if (rewarded) this->rewarded(unitId).clicked.invoke(ad);
      else interstitial(unitId).clicked.invoke(ad);
    });
  };
  screen.onFinished = [this, unitId, ad] {
    log::info("ads: rewarded video watched to the end");
    post(0, [this, unitId, ad] { this->rewarded(unitId).rewardReceived.invoke(ad); });
  };
  screen.onClose = [this, unitId, rewarded, ad, role] {
    if (rewarded) {
      const HouseAdPlayer* p = overlay_.player();
      if (p && !p->finished())
        log::info("ads: rewarded video closed after {:.1f} of {:.0f} s; no reward", p->elapsed(), behaviour(role).duration);
    }
    overlay_.removeFullscreen();
    if (Unit* u = find(unitId, role, role)) u->state = State::Idle;
    log::info("ads: {} closed", roleName(role));
    post(0, [this, unitId, rewarded, ad] {
      if (rewarded) this->rewarded(unitId).hidden.invoke(ad);
      else interstitial(unitId).hidden.invoke(ad);
    });
  };
  overlay_.showFullscreen(std::move(screen));
}

void HouseAdNetwork::loadInterstitial(std::string_view unit) { loadFullscreen(unit, Role::Interstitial, Role::AppOpen); }
void HouseAdNetwork::loadRewarded(std::string_view unit) { loadFullscreen(unit, Role::Rewarded, Role::Rewarded); }
void HouseAdNetwork::showInterstitial(std::string_view unit) { showFullscreen(unit, Role::Interstitial, Role::AppOpen); }
void HouseAdNetwork::showRewarded(std::string_view unit) { showFullscreen(unit, Role::Rewarded, Role::Rewarded); }

bool HouseAdNetwork::isInterstitialReady(std::string_view unit) const {
  const Unit* u = find(unit, Role::Interstitial, Role::AppOpen);
  return u && u->state == State::Ready;
}
bool HouseAdNetwork::isRewardedReady(std::string_view unit) const {
  const Unit* u = find(unit, Role::Rewarded, Role::Rewarded);
  return u && u->state == State::Ready;
}

void HouseAdNetwork::createBanner(std::string_view id, BannerPosition) {
  Unit* unit = find(id, Role::Banner, Role::Banner);
  if (!unit) {
    log::error("ads: banner created for an unknown ad unit");
    return;
  }
  if (!initialised_) {
    log::warning("ads: banner created before the SDK is initialised; it stays empty");
    return;
  }
  ++unit->generation;
  loadBanner(*unit);
}

void HouseAdNetwork::loadBanner(Unit& unit) {
  unit.state = State::Loading;
  const std::string unitId = unit.id;
  const std::uint64_t generation = unit.generation;
  const LoadOutcome outcome = drawLoad(Role::Banner);
  post(settings_.banner.latency, [this, unitId, generation, outcome] {
    Unit* u = find(unitId, Role::Banner, Role::Banner);
    if (!u || u->generation != generation) return;
    const double refresh = settings_.banner.refresh;
    const double next = refresh > 0 ? refresh : 10;
    if (outcome != LoadOutcome::Fill) {
      u->state = State::Idle;
      log::info("ads: banner not filled; next try in {} s", next);
    } else {
      u->state = State::Ready;
      u->ad = makeAd(*u);
      const AdInfo ad = u->ad;
      // A banner already on screen shows the new advert; one shown from inside the loaded
      // callback was drawn by that show, and is not drawn (and paid for) a second time.
      const bool wasVisible = u->bannerVisible;
      banner(unitId).loaded.invoke(ad);
      if (Unit* again = find(unitId, Role::Banner, Role::Banner); again && wasVisible) drawBanner(*again);
      if (refresh <= 0) return;
    }
    post(next, [this, unitId, generation] {
      Unit* v = find(unitId, Role::Banner, Role::Banner);
      if (v && v->generation == generation) loadBanner(*v);
    });
  });
}

void HouseAdNetwork::showBanner(std::string_view id) {
  Unit* unit = find(id, Role::Banner, Role::Banner);
  if (!unit) {
    log::error("ads: banner shown for an unknown ad unit");
    return;
  }
  if (unit->bannerVisible) return;
  unit->bannerVisible = true;
  if (unit->state == State::Ready) drawBanner(*unit);
}

// Puts the loaded banner on screen; an impression, so its revenue is paid (next frame).
void HouseAdNetwork::drawBanner(Unit& unit) {
  Engine& engine = queue_.engine();
  const float height = bannerHeightPixels(engine.service<gfx::ScreenMetrics>().dpi, settings_.tablet);
  overlay_.showBanner(creativeAt(creatives_++), height, [] { log::info("ads: banner clicked"); });
  const std::string unitId = unit.id;
  const AdInfo ad = unit.ad;
  post(0, [this, unitId, ad] { banner(unitId).revenuePaid.invoke(ad); });
}

}  // namespace quill::sdk
