// Reads a template as the resource folder's loader does, against every class of the engine and
// the app, and copies what reads into a detached tree: a template that reads must copy without
// fault (the copy may still fail on a picture or sound that is not in the resource folder).

#include "engine/assets/object_template.h"
#include "engine/assets/template_parser.h"
#include "engine/core/object.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/fuzz_scratch.h"

#include <memory>

using wb::fuzz::FuzzApp;
using wb::fuzz::FuzzScratch;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzScratch::silence_log();
  FuzzApp::get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::Engine& engine = FuzzApp::get().engine();
  wb::Result<wb::TemplateNode> parsed =
      wb::TemplateParser(engine.classes(), "Fuzzed.xml").parse(FuzzScratch::text_of(data, size), "Fuzzed");
  if (!parsed) return 0;
  wb::ObjectTemplate tmpl("Fuzzed.xml", parsed.take());
  wb::Result<std::unique_ptr<wb::Object>> tree = engine.templates().instantiate(tmpl, engine.world());
  return 0;
}
