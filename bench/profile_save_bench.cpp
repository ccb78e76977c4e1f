// Costs of the profile store's saves and loads: a child document holding 50 entries in each of its
// four progress sections, saved whole (serialise, encipher, durable atomic write) and loaded back
// (read, decipher, parse), and each stage of the save alone. The data directory lies on the
// machine's disk, so the durable write includes its flushes.

#include "engine/platform/private_files.h"
#include "engine/testing/fake_platform.h"
#include "storage/cipher_key_setting.h"
#include "storage/data_encryptor.h"
#include "storage/xml_parser.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

using Location = XMLParser::FileLocation;
constexpr const char* k_file = "Child 1.xml";

// The text depends only on the loop counter and fixed strings, so every run serialises the same
// bytes and the timings and size counters of different runs can be compared. The four sections
// grow together in one loop, and the number in each name keeps the 50 entries distinct.
XmlDocument full_child_document() {
  auto document = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = document->append_child("ChildUser");
  pugi::xml_node values = root.append_child("Prefference");
  for (const char* name : {"isMusicEnabled", "isSoundEnabled", "isReportGenerate", "isMoreApps", "isEnableSkip",
                           "isVerbalPraise", "ModeLevelOptions", "ModeLearnTill"})
    values.append_child(name).append_attribute("Value").set_value("0");
  pugi::xml_node stickers = root.append_child("StickersData");
  pugi::xml_node stamps = root.append_child("StampsData");
  pugi::xml_node gifts = root.append_child("GiftsData");
  pugi::xml_node reports = root.append_child("ReportData");
  for (int n = 0; n < 50; ++n) {
    std::string name = "reward_" + std::to_string(n);
    pugi::xml_node sticker = stickers.append_child("Sticker");
    sticker.append_attribute("StickerName").set_value(name.c_str());
    sticker.append_attribute("StickerParentName").set_value("WildAnimals");
    pugi::xml_node stamp = stamps.append_child("Stamp");
    stamp.append_attribute("StampName").set_value(name.c_str());
    stamp.append_attribute("StampParentName").set_value("Fruits");
    gifts.append_child("Gift").append_attribute("GiftName").set_value(name.c_str());
    pugi::xml_node report = reports.append_child("Report");
    report.append_attribute("Date").set_value("03-03-2025");
    report.append_attribute("time").set_value("02:05:09 PM");
    report.append_attribute("Equation").set_value(("elephant " + std::to_string(n)).c_str());
    report.append_attribute("ModeName").set_value("CommonWords");
    // The remainder cycles through 0, 1 and 2, so entry 49 gets 1.
    report.append_attribute("Retry").set_value(n % 3);
  }
  return XmlDocument(std::move(document));
}

// A scratch data directory with its key, for one benchmark.
struct Store {
  // Members are built before the constructor body and destroyed after the destructor body, so the
  // platform exists both when the body asks for the data directory and when the key is forgotten
  // at the end.
  wb::FakePlatform platform;
  XmlDocument document = full_child_document();
  // The order matters: the environment variable is removed and the key setting forgotten before
  // Apply runs on the data directory, so neither the caller's shell nor an earlier benchmark's
  // Store has a say in the key.
  Store() {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    CipherKeySetting::Forget();
    CipherKeySetting::Apply(XMLParser::DataDirectory());
  }
  ~Store() { CipherKeySetting::Forget(); }
};

// Serialises and enciphers the document once more just to measure it. The benchmarks call this
// after their loop, where the extra work is not timed.
void set_sizes(benchmark::State& state, const Store& store) {
  std::string text = XMLParser::ToText(*store.document);
  state.counters["xml_bytes"] = static_cast<double>(text.size());
  state.counters["stored_bytes"] = static_cast<double>(DataEncryptor::Encrypt(text).size());
}

void BM_SaveChildDocument(benchmark::State& state) {
  Store store;
  // Every iteration saves under the same name, so after the first one the save replaces an
  // existing file.
  for (auto _ : state) benchmark::DoNotOptimize(XMLParser::SaveXML(*store.document, k_file, true));
  set_sizes(state, store);
}
BENCHMARK(BM_SaveChildDocument)->Unit(benchmark::kMicrosecond);

void BM_LoadChildDocument(benchmark::State& state) {
  Store store;
  // The file must exist before the loop. If this save fails, SkipWithError marks the run as failed
  // and the loop body never executes, so no time is reported for loading nothing.
  if (!XMLParser::SaveXML(*store.document, k_file, true)) state.SkipWithError("save failed");
  for (auto _ : state) {
    // The loaded document goes out of scope within the iteration, so freeing its tree is part of
    // the measured time.
    XmlDocument loaded = XMLParser::ParseXML(k_file, Location::PersistantResource, true);
    benchmark::DoNotOptimize(loaded.get());
  }
  set_sizes(state, store);
}
BENCHMARK(BM_LoadChildDocument)->Unit(benchmark::kMicrosecond);

// This and the two stages below prepare their input before the loop, so each times one step only
// and can be set against BM_SaveChildDocument, which reports in the same unit.
void BM_SaveStage_Serialise(benchmark::State& state) {
  Store store;
  for (auto _ : state) benchmark::DoNotOptimize(XMLParser::ToText(*store.document));
}
BENCHMARK(BM_SaveStage_Serialise)->Unit(benchmark::kMicrosecond);

void BM_SaveStage_Encipher(benchmark::State& state) {
  Store store;
  std::string text = XMLParser::ToText(*store.document);
  for (auto _ : state) benchmark::DoNotOptimize(DataEncryptor::Encrypt(text));
}
BENCHMARK(BM_SaveStage_Encipher)->Unit(benchmark::kMicrosecond);

void BM_SaveStage_DurableWrite(benchmark::State& state) {
  Store store;
  // Serialised and enciphered once, so the loop writes the same ready bytes to one path each time.
  std::string stored = DataEncryptor::Encrypt(XMLParser::ToText(*store.document));
  auto file = XMLParser::DataDirectory() / k_file;
  for (auto _ : state) benchmark::DoNotOptimize(wb::write_private_file(file, stored).ok());
}
BENCHMARK(BM_SaveStage_DurableWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
