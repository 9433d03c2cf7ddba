// One empty page per feature module, registered under the module's global and shown in the
// module's tabs, until the module's own page takes its place.
//
// Threads: main thread only.
#pragma once

class mainWindowControl;
class PlaceholderPage;

class PlaceholderPages {
 public:
  explicit PlaceholderPages(mainWindowControl& window);
  ~PlaceholderPages();
  PlaceholderPages(const PlaceholderPages&) = delete;
  PlaceholderPages& operator=(const PlaceholderPages&) = delete;

 private:
  // The page belongs to the tab view.
  static PlaceholderPage* add(mainWindowControl& window, const char* tabIdentifier,
                              const char* titleKey);
};
