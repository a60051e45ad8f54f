// Linked into a test program, points $XDG_STATE_HOME at a folder of its own for the whole run, so
// that what saves keep there never lands in the real one. Removed with all it holds at the end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "tests/support/TempFolder.h"

namespace glimmertail::testing {
namespace {

class PrivateStateFolder final : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        // Open to everyone, for tests whose saves run as another user.
        std::filesystem::permissions(folder_->Path(), std::filesystem::perms::all);
        ::setenv("XDG_STATE_HOME", folder_->Path().c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<TempFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivateStateFolder);

}  // namespace
}  // namespace glimmertail::testing
