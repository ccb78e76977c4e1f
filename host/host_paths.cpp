/*
 * Finds the content and resource directories by locating the executable, testing whether it is the
 * build's own, and then choosing each directory separately. Naming one directory on the command
 * line therefore leaves the other to the usual choice.
 */
#include "host/host_paths.h"

#include "engine/core/log.h"
#include "host/command_line.h"

#include <SDL.h>

namespace wb::host {

namespace {

std::filesystem::path executable_dir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  // SDL's path ends in a separator, which parent_path takes off: "/usr/bin/" becomes "/usr/bin".
  std::filesystem::path dir = std::filesystem::path(base).parent_path();
  SDL_free(base);
  return dir;
}

bool is_build_executable(const std::filesystem::path& exe_dir) {
  std::error_code ec;
  // Compares the directories themselves rather than their spelling, so a symbolic link matches;
  // with ec, a build directory that is gone gives false instead of throwing.
  return !exe_dir.empty() && std::filesystem::equivalent(exe_dir, WORDBLOOM_BUILD_EXECUTABLE_DIR, ec);
}

std::filesystem::path choose(const std::optional<std::filesystem::path>& given, const std::filesystem::path& exe_dir,
                             const std::optional<std::filesystem::path>& built, std::string_view leaf) {
  if (given) return *given;
  // From /usr/bin the content is sought in /usr/share/wordbloom/content. A missing directory is
  // only warned about, and its path is still returned.
  std::filesystem::path dir = built ? *built : exe_dir.parent_path() / "share" / "wordbloom" / leaf;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    log_warning("host: no {} directory at '{}'; build or install the content, or name one on the command line", leaf,
                dir.string());
  return dir;
}

} // namespace

HostPaths HostPaths::resolve(const CommandLine& c) {
  std::filesystem::path exe_dir = executable_dir();
  std::optional<HostPaths> build_tree;
  if (is_build_executable(exe_dir)) build_tree = HostPaths{WORDBLOOM_CONTENT_DIR, WORDBLOOM_RESOURCE_DIR};
  return resolve(c, exe_dir, build_tree);
}

HostPaths HostPaths::resolve(const CommandLine& c, const std::filesystem::path& exe_dir,
                             const std::optional<HostPaths>& build_tree) {
  auto built = [&](std::filesystem::path HostPaths::*dir) -> std::optional<std::filesystem::path> {
    if (!build_tree) return std::nullopt;
    return (*build_tree).*dir;
  };
  return {choose(c.content_dir, exe_dir, built(&HostPaths::content_dir), "content"),
          choose(c.resource_dir, exe_dir, built(&HostPaths::resource_dir), "resources")};
}

} // namespace wb::host
