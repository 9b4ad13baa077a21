#include "app/CommandLine.h"

#include <charconv>

namespace quill::app {

namespace {

std::optional<int> positiveInt(const std::string& text, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > max) return std::nullopt;
  return value;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (const auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg.resize(eq);
      }
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    const bool takesValue = arg == "--screenshot" || arg == "--frames" || arg == "--data-dir" || arg == "--size" ||
                            arg == "--services" || arg == "--ads" || arg == "--collector" || arg == "--remote-config" ||
                            arg == "--script" || arg == "--now" || arg == "--seed";
    if (inlineValue && !takesValue) return fail("option " + arg + " takes no value");
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--share-installed") {
      o.services.shareInstalled = true;
    } else if (takesValue) {
      const auto v = value();
      if (!v || v->empty()) return fail("option " + arg + " needs a value");
      if (arg == "--screenshot") {
        o.screenshot = *v;
      } else if (arg == "--data-dir") {
        o.dataDir = *v;
      } else if (arg == "--services") {
        o.services.servicesFile = *v;
      } else if (arg == "--ads") {
        o.services.adNetworkFile = *v;
      } else if (arg == "--remote-config") {
        o.services.remoteConfig = *v;
      } else if (arg == "--collector") {
        if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0)
          return fail("--collector needs an http:// or https:// address, not \"" + *v + "\"");
        o.services.collectorUrl = *v;
      } else if (arg == "--script") {
        o.script = *v;
      } else if (arg == "--seed") {
        const auto seed = positiveInt(*v, 2'000'000'000);
        if (!seed) return fail("--seed needs a whole number from 1 to 2000000000, not \"" + *v + "\"");
        o.seed = static_cast<std::uint32_t>(*seed);
      } else if (arg == "--now") {
        o.now = parseLocalDateTime(*v);
        if (!o.now) return fail("--now needs a local date and time as yyyy-MM-ddTHH:MM:SS, not \"" + *v + "\"");
      } else if (arg == "--frames") {
        o.frames = positiveInt(*v, 1'000'000);
        if (!o.frames) return fail("--frames needs a whole number from 1 to 1000000, not \"" + *v + "\"");
      } else {  // --size WxH
        const auto x = v->find('x');
        const auto w = x == std::string::npos ? std::nullopt : positiveInt(v->substr(0, x), 8192);
        const auto h = x == std::string::npos ? std::nullopt : positiveInt(v->substr(x + 1), 8192);
        if (!w || !h || *w < 16 || *h < 16) return fail("--size needs WIDTHxHEIGHT in pixels (16 to 8192), not \"" + *v + "\"");
        o.width = *w;
        o.height = *h;
        o.sizeGiven = true;
      }
    } else {
      return fail("unknown argument \"" + args[i] + "\"");
    }
  }
  if (o.script) {
    // A script decides how long the run lasts and when pictures are taken.
    if (o.frames || o.screenshot)
      return fail("--script runs until the script ends; use its shot command instead of --frames and --screenshot");
    o.headless = true;
  }
  if (o.screenshot && !o.frames) o.frames = 30;
  return result;
}

std::string usage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Quillmere, a word-puzzle game.\n"
         "\n"
         "Options:\n"
         "  --headless           no window and no sound device; draw offscreen\n"
         "  --screenshot FILE    after the last frame, write the screen to FILE as PNG\n"
         "  --frames N           stop after N frames (default with --screenshot: 30)\n"
         "  --data-dir DIR       where saves and logs go (default: the per-user data directory)\n"
         "  --size WxH           window size in points, or the offscreen size in pixels (default 540x1170)\n"
         "  --services FILE      service settings (default: services.json in the data directory)\n"
         "  --ads FILE           house-ad network behaviour (default: ads.json in the data directory)\n"
         "  --collector URL      send analytics and attribution events to this http(s) address\n"
         "  --remote-config SRC  remote configuration from an http(s) address or a file\n"
         "  --share-installed    answer \"installed\" when the game asks for the share target app\n"
         "  --script FILE        play the script FILE headless at 60 frames a second of play time; exit 0\n"
         "                       when it ends, 1 when an expectation fails, 2 when it is malformed\n"
         "  --now TIME           the wall clock starts at TIME, local yyyy-MM-ddTHH:MM:SS (default: now)\n"
         "  --seed N             the game's random draws (wheel shuffles, hints, gifts) start from N\n"
         "  --version            print the version and exit\n"
         "  -h, --help           show this help\n";
}

std::string versionLine(const std::string& program) { return program + " " + QUILL_VERSION; }

}  // namespace quill::app
