#include "platform/ui/page_registry.h"

PageRegistry& pageRegistry() {
  static PageRegistry registry;
  return registry;
}
