/*
 * Turns ad error codes into short fixed phrases; a value that matches none of the cases leaves the
 * switch and comes back as "unknown".
 */
#include "sdk/Ads.h"

namespace quill::sdk {

std::string_view toString(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill: return "no fill";
    case AdErrorCode::Network: return "network error";
    case AdErrorCode::InvalidUnit: return "invalid ad unit";
    case AdErrorCode::NotReady: return "ad not ready";
    case AdErrorCode::Display: return "display failed";
    case AdErrorCode::NotInitialised: return "SDK not initialised";
  }
  return "unknown";
}

}  // namespace quill::sdk
