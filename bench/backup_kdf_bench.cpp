// What sealing a family backup costs with each key derivation the format knows, at the strength
// the app would write it: scrypt N = 2^17, r = 8, p = 1 (shipped) and PBKDF2-HMAC-SHA256 with
// 600,000 rounds. Opening costs the same derivation again.
#include "storage/family_backup.h"

#include <benchmark/benchmark.h>

namespace {

const BackupContents k_family{"0.1.0", "2025-03-03 14:05:09", {{"Mia", "<Child/>"}, {"Leo", "<Child/>"}}};

void seal(benchmark::State& state, KdfParameters parameters) {
  for (auto _ : state) {
    wb::Result<std::string> file = FamilyBackup::Seal(k_family, "plum orbit taper swan glade", parameters);
    if (!file) state.SkipWithError(file.error().text().c_str());
    benchmark::DoNotOptimize(file);
  }
}

BENCHMARK_CAPTURE(seal, scrypt_2_17_8_1, KdfParameters::Shipped())->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(seal, pbkdf2_sha256_600000, KdfParameters{KdfParameters::Kind::Pbkdf2Sha256, 600'000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
