#include "host/host_paths.h"

#include "engine/core/log.h"
#include "host/command_line.h"

#include <SDL.h>

namespace wb::host {

namespace {

std::filesystem::path installed(std::string_view leaf) {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir = std::filesystem::path(base).parent_path().parent_path() / "share" / "wordbloom" / leaf;
  SDL_free(base);
  return dir;
}

std::filesystem::path choose(const std::optional<std::filesystem::path>& given, const char* built,
                             std::string_view leaf) {
  if (given) return *given;
  std::error_code ec;
  if (std::filesystem::is_directory(built, ec)) return built;
  std::filesystem::path fallback = installed(leaf);
  if (!fallback.empty() && std::filesystem::is_directory(fallback, ec)) return fallback;
  log_warning("host: no {} directory at '{}'; build the content or name one on the command line", leaf, built);
  return built;
}

} // namespace

HostPaths HostPaths::resolve(const CommandLine& c) {
  return {choose(c.content_dir, WORDBLOOM_CONTENT_DIR, "content"),
          choose(c.resource_dir, WORDBLOOM_RESOURCE_DIR, "resources")};
}

} // namespace wb::host
