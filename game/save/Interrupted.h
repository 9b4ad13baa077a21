#pragma once
// A system call interrupted by a signal (EINTR) is made again; network and FUSE file
// systems interrupt often.
#include <cerrno>

namespace quill::save {

template <typename Call>
auto retryInterrupted(Call&& call) {
  for (;;) {
    const auto rc = call();
    if (rc >= 0 || errno != EINTR) return rc;
  }
}

}  // namespace quill::save
