// The store opener: the input is the bytes of store.db. Whatever they are, opening gives a
// store (the file as it was, or an empty one with the bad file moved aside) that reads,
// writes and commits.
#include <cstddef>
#include <cstdint>

#include "host/sqlite_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tobira::fuzz::Scratch folder("store");
  folder.Empty();
  folder.Write(host::kStoreFileName, std::string(reinterpret_cast<const char*>(data), size));
  auto opened = host::SqliteStore::Open(folder.path() + "/" + host::kStoreFileName, 0);
  if (!opened.store) return 0;
  host::SqliteStore& store = *opened.store;
  const int before = store.GetInt("flag000", 0);
  (void)store.HasKey("gd001");
  store.SetInt("flag000", before == 0 ? 1 : 0);
  store.Commit();
  return 0;
}
