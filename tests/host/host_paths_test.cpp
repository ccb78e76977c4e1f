#include "host/host_paths.h"

#include "host/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace wb::host {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and share/wordbloom/{content,resources}, and a build tree beside it.
class HostPathsTest : public ::testing::Test {
protected:
  HostPathsTest() : m_root(fs::temp_directory_path() / ("wb-paths-" + std::to_string(::getpid()))) {
    for (std::string_view leaf : {"content", "resources"}) {
      fs::create_directories(m_root / "prefix" / "share" / "wordbloom" / leaf);
      fs::create_directories(m_root / "build" / leaf);
    }
  }
  ~HostPathsTest() override { fs::remove_all(m_root); }

  fs::path installed(std::string_view leaf) const { return m_root / "prefix" / "share" / "wordbloom" / leaf; }
  fs::path built(std::string_view leaf) const { return m_root / "build" / leaf; }
  HostPaths build_tree() const { return {built("content"), built("resources")}; }
  fs::path exe_dir() const { return m_root / "prefix" / "bin"; }

  fs::path m_root;
};

TEST_F(HostPathsTest, TheBuildsOwnProgramReadsTheBuildTree) {
  HostPaths p = HostPaths::resolve({}, exe_dir(), build_tree());
  EXPECT_EQ(p.content_dir, built("content"));
  EXPECT_EQ(p.resource_dir, built("resources"));
}

// Even with a build tree on the machine, an installed copy reads only what was installed with it,
// and says so when that is missing rather than borrowing the build tree's.
TEST_F(HostPathsTest, AnInstalledProgramReadsTheFilesBesideIt) {
  HostPaths p = HostPaths::resolve({}, exe_dir(), std::nullopt);
  EXPECT_EQ(p.content_dir, installed("content"));
  EXPECT_EQ(p.resource_dir, installed("resources"));
  fs::remove_all(installed("content"));
  EXPECT_EQ(HostPaths::resolve({}, exe_dir(), std::nullopt).content_dir, installed("content"));
}

TEST_F(HostPathsTest, TheCommandLineWinsForEachDirectoryOnItsOwn) {
  CommandLine c;
  c.content_dir = "/given/content";
  for (const std::optional<HostPaths>& tree : {std::optional<HostPaths>(build_tree()), std::optional<HostPaths>()}) {
    HostPaths p = HostPaths::resolve(c, exe_dir(), tree);
    EXPECT_EQ(p.content_dir, fs::path("/given/content"));
    EXPECT_EQ(p.resource_dir, tree ? built("resources") : installed("resources"));
  }
  c.resource_dir = "/given/resources";
  EXPECT_EQ(HostPaths::resolve(c, exe_dir(), std::nullopt).resource_dir, fs::path("/given/resources"));
}

} // namespace
} // namespace wb::host
