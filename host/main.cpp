#include "engine/core/log.h"

int main() {
  wb::log_info("wordbloom: engine demo");
  return 0;
}
