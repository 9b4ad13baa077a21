#pragma once
// The desktop stand-ins of the outside services, built from the service settings and
// handed to the game as its SdkServices (an engine service). The house-ad network, events
// to events.jsonl and the collector, the remote configuration, crash reports, reminders
// and sharing all write into the data directory.
#include <filesystem>

#include "sdk/Settings.h"

namespace quill {
class Engine;
}
namespace quill::sdk {
class DesktopEvents;
class HouseAdNetwork;
class DesktopNotifications;
class DesktopRemoteConfig;
}  // namespace quill::sdk

namespace quill::app {

struct DesktopServiceOptions {
  // Send events to the collector from a thread of their own (tests send by hand).
  bool backgroundUpload = true;
};

// What was built, for tests and tools; owned by the engine.
struct DesktopServiceHandles {
  sdk::DesktopEvents* events = nullptr;
  sdk::HouseAdNetwork* ads = nullptr;
  sdk::DesktopNotifications* notifications = nullptr;
  sdk::DesktopRemoteConfig* remoteConfig = nullptr;
};

// Installs the services on `engine` (before the first scene loads). Never fails: a
// service whose settings are missing or malformed runs on its defaults, which the log names.
DesktopServiceHandles installDesktopServices(Engine& engine, const sdk::ServiceSettings& settings,
                                             const std::filesystem::path& dataDir,
                                             DesktopServiceOptions options = {});

}  // namespace quill::app
