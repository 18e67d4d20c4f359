#include "files/catalog.h"

#include <cstring>

namespace tavo {

const int catalog_len[CATALOG_FIELDS] = {50, 50, 50, 50, 20, 36, 36, 36, 20, 50, 50};
char catalog_value[CATALOG_FIELDS][52];
char catalog_work[CATALOG_FIELDS][52];

void catalog_clear() {
  for (int i = 0; i < CATALOG_FIELDS; ++i) {
    std::memset(catalog_value[i], ' ', catalog_len[i]);
    catalog_value[i][catalog_len[i]] = 0;
    std::memcpy(catalog_work[i], catalog_value[i], catalog_len[i] + 1);
  }
}

}  // namespace tavo
