#include "atengine/at_decode_support.h"

#include "atengine/at_res_paras.h"

namespace atdecode {

int decodeOneInt(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  AtIntRes record{};
  AtScan(rawText(msg), "%d", {&record.value});
  return storeRecord(res, record);
}

std::unique_ptr<_AT_RES_PARA_LIST_T> newParaList() {
  auto list = std::make_unique_for_overwrite<_AT_RES_PARA_LIST_T>();
  list->count = 0;
  return list;
}

}  // namespace atdecode
