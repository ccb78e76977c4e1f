#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The user's languages, most wanted first, as the system's locale settings give them: the list
// in LANGUAGE ("fr:de"), then the first of LC_ALL, LC_MESSAGES and LANG that is set, in POSIX
// order. Each comes without its encoding and modifier ("de_DE.UTF-8@euro" gives "de_DE"); "C"
// and "POSIX" stand for English. The browser's host passes navigator.languages to
// choose_catalogue instead.
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::vector<std::string> preferred_languages(const EnvironmentLookup& lookup);
// The same from the process's own environment.
std::vector<std::string> preferred_languages_from_environment();

// Which of the available catalogues ("de", "pt_BR", ...) to show for the preferred languages
// ("de_AT", "pt-BR", "en_GB"): the first preferred language decides. A catalogue of its language
// and region is taken first, then one of its language alone ("de_AT" takes "de"), then one of its
// language in another region ("pt_PT" takes "pt_BR"). English, or a language that has no
// catalogue, is followed by the next one; empty: English.
std::string choose_catalogue(const std::vector<std::string>& preferred, const std::vector<std::string>& available);

} // namespace wb
