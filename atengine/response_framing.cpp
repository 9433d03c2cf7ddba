#include "atengine/response_framing.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "atengine/find_sub_str.h"

namespace {

// Texts that end a response or start a notice.
constexpr std::string_view AtEndFlgTab[] = {
    "OK\r\n",
    "ERROR\r\n",
    "BUSY\r\n",
    "CONNECT\r\n",
    "NO ANSWER\r\n",
    "NO CARRIER\r\n",
    "NO DIALTONE\r\n",
    "CMS ERROR: ",
    "CME ERROR: ",
    "> ",
    "RING\r\n",
    "+CRING: ",
    "END VCALL\r\n",
    "ANSWER\r\n",
    "CHUPR\r\n",
    "STOPRING\r\n",
    "HANGUP\r\n",
    "+ZDETR: ",
    "+ZDONR: ",
    "+ZPASR: ",
    "+ZUSIMR: ",
    "+ZCSM: ",
    "+CMTI: ",
    "+CDSI: ",
    "+CLCC: ",
    "+CLIP: ",
    "+ZUnsupport: ",
    "+ZMTime: ",
    "+ZSMSR: ",
    "+ZDIST: ",
    "+ZSTI: ",
    "+ZEND\r\n",
    "+ZPSTM: ",
    "+ZGINP: ",
    "+ZGINK: ",
    "+CUSD: ",
    "+ZCLAS: ",
    "HANGUP: ",
    "not support\r\n",
    "+CBM: ",
    "VOICE NO CARRIER : ",
    "VOICE CONNECT\r\n",
    "VOICE NO CARRIER \r\n",
    "CSDRINGBACKLOCAL\r\n",
};
static_assert(std::size(AtEndFlgTab) == 44);

// Prefixes of multi-line list responses.
constexpr std::string_view AtLongResponseFlgTab[] = {"+CMGL:", "+CPBR:", "+CNUM:"};
// Prefixes of notices that may arrive inside a list response.
constexpr std::string_view AtAutoNotifyFlgTab[] = {"+ZDONR:", "+ZPASR:", "+ZUSIMR:", "+ZPSTM:"};

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kTraceTail = 1024;

template <std::size_t N>
std::vector<std::string_view> listOf(const std::string_view (&table)[N]) {
  return std::vector<std::string_view>(std::begin(table), std::end(table));
}

std::optional<std::size_t> findFrom(std::string_view text, std::size_t from,
                                    std::string_view pattern) {
  if (from > text.size()) {
    return std::nullopt;
  }
  auto found = Find_Sub_Str(text.substr(from), pattern);
  if (!found) {
    return std::nullopt;
  }
  return from + *found;
}

// The end of the response whose end flag was found at p.
std::optional<std::size_t> endBehindFlag(std::string_view text, std::size_t p) {
  if (auto q = findFrom(text, p, kCrLf)) {
    if (findFrom(text, p, "+CBM:")) {
      return text.size();
    }
    return *q + 2;
  }
  if (auto prompt = findFrom(text, p, "> ")) {
    return *prompt + 2;
  }
  return std::nullopt;
}

std::optional<std::size_t> plainFind(std::string_view text, std::string_view pattern,
                                     std::size_t from = 0) {
  const std::size_t at = text.find(pattern, from);
  return at == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
}

}  // namespace

std::optional<std::size_t> Find_At_Res_End_Flg(std::string_view text) {
  std::optional<std::size_t> p;
  for (std::string_view flag : AtEndFlgTab) {
    auto at = Find_Sub_Str(text, flag);
    if (at && (!p || *at < *p)) {
      p = at;
    }
  }
  if (!p) {
    return std::nullopt;
  }
  return endBehindFlag(text, *p);
}

ResponseFraming::ResponseFraming(Sink sink)
    : m_sink(std::move(sink)),
      m_echoScan({"AT"}, true),
      m_endScan(listOf(AtEndFlgTab), true, true),
      m_noticeScan(listOf(AtAutoNotifyFlgTab), true),
      m_longScan(listOf(AtLongResponseFlgTab), true),
      m_serviceScan({"+ZDONR:", "+ZPASR:"}, false) {
  m_strResAtBuffer.reserve(kBufferSize);
}

void ResponseFraming::trace(const char* format, ...) {
  if (!m_trace) {
    return;
  }
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, again);
  va_end(again);
  m_trace(line);
}

// Long texts are traced by their newest part only, so tracing stays linear in the traffic.
void ResponseFraming::traceText(const char* prefix, std::string_view text) {
  if (!m_trace) {
    return;
  }
  if (text.size() > kTraceTail) {
    text = text.substr(text.size() - kTraceTail);
  }
  m_trace(std::string(prefix).append(text));
}

void ResponseFraming::rescan() {
  m_echoScan.reset();
  m_endScan.reset();
  m_noticeScan.reset();
  m_longScan.reset();
  m_serviceScan.reset();
}

void ResponseFraming::replaceBuffer(std::string text) {
  if (text.size() > kMaxText) {
    text.resize(kMaxText);
  }
  m_strResAtBuffer = std::move(text);
  rescan();
}

std::optional<std::size_t> ResponseFraming::endOfFirstResponse() {
  m_endScan.update(m_strResAtBuffer);
  auto p = m_endScan.earliest();
  if (!p) {
    return std::nullopt;
  }
  return endBehindFlag(m_strResAtBuffer, *p);
}

int ResponseFraming::Bk_PreProcess_SIO_Rdata(int* endFlag, std::string_view chunk) {
  if (endFlag == nullptr) {
    return -1;
  }
  // A text that fills the buffer without ever completing would wedge the link for good: drop it
  // and start again from the newest chunk.
  if (m_strResAtBuffer.size() + chunk.size() > kMaxText) {
    trace("[Bk_PreProcess_SIO_Rdata] dropped %zu unframed characters", m_strResAtBuffer.size());
    m_strResAtBuffer.clear();
    rescan();
  }
  m_strResAtBuffer.append(chunk.substr(0, kMaxText - m_strResAtBuffer.size()));

  m_echoScan.update(m_strResAtBuffer);
  if (auto a = m_echoScan.position(0)) {
    if (auto c = findFrom(m_strResAtBuffer, *a, kCrLf)) {
      std::string joined = m_strResAtBuffer.substr(0, *a);
      joined.append(m_strResAtBuffer, *c, std::string::npos);
      replaceBuffer(std::move(joined));
    }
  }
  *endFlag = endOfFirstResponse() ? 1 : 0;
  return 0;
}

void ResponseFraming::On_Recieve_SIO(std::span<const std::uint8_t> chunk) {
  const auto* bytes = reinterpret_cast<const char*>(chunk.data());
  const std::string_view text(bytes, strnlen(bytes, std::min(chunk.size(), kMaxText)));
  traceText("[Source From TTY]:", text);

  int endFlag = 0;
  if (Bk_PreProcess_SIO_Rdata(&endFlag, text) == -1) {
    return;
  }
  trace("[nEndFlg]:%d", endFlag);
  traceText("[after Bk_PreProcess_SIO_Rdata]:", m_strResAtBuffer);

  m_noticeScan.update(m_strResAtBuffer);
  m_longScan.update(m_strResAtBuffer);
  const auto noticeAt = m_noticeScan.firstInOrder();
  const auto longAt = m_longScan.firstInOrder();
  if (noticeAt) {
    trace("[>>>Find AtAutoNotifyFlgTab>>>]\n");
  }
  if (longAt) {
    trace("[>>>Find AtLongResponseFlgTab>>>]\n");
  }

  joinSavedHead(longAt);
  if (noticeAt && longAt && *noticeAt > *longAt) {
    splitNoticeFromList(*noticeAt, *longAt);
  }
  if (extractServiceNotices()) {
    endFlag = 1;
  }
  if (endFlag != 1) {
    return;
  }
  queueCompleteResponses();
}

void ResponseFraming::joinSavedHead(std::optional<std::size_t> longAt) {
  if (!longAt || bSpecialCatFlag != 1) {
    return;
  }
  trace("[>>>Internal strcat:strlen(%zu)>>>]\n", m_strResAtBuffer.size());
  std::string joined = m_strResAtBuffer_TmpSave.substr(0, static_cast<std::size_t>(m_nSaveBytes));
  joined.append(m_strResAtBuffer);
  replaceBuffer(std::move(joined));
  bSpecialCatFlag = 0;
  m_nSaveBytes = 0;
  m_strResAtBuffer_TmpSave.clear();
}

// A notice inside a list: the list's head waits, saved, for the next chunk that brings a list
// prefix, while the notice and what follows it is framed now.
void ResponseFraming::splitNoticeFromList(std::size_t noticeAt, std::size_t listAt) {
  trace("[>>>Enter Special Process>>>]\n");
  bSpecialCatFlag = 1;
  const std::size_t saved = noticeAt - listAt;
  m_nSaveBytes = static_cast<std::int32_t>(saved);
  trace("[>>>copy>>>]:%zu", saved);
  m_strResAtBuffer_TmpSave = m_strResAtBuffer.substr(0, saved);
  std::string work = m_strResAtBuffer.substr(saved, m_strResAtBuffer.size() - noticeAt);
  traceText("[>>>Delete zdonr:Save>>>]:", m_strResAtBuffer_TmpSave);
  traceText("[>>>Delete zdonr:Send>>>]:", work);
  for (std::string_view notice : AtAutoNotifyFlgTab) {
    if (Find_Sub_Str(work, notice)) {
      work.append(kCrLf);
      trace("[>>>Temp add>>>]\n");
      break;
    }
  }
  replaceBuffer(std::move(work));
}

// Service notices (+ZDONR, +ZPASR) and every line starting with "+" behind them are queued line
// by line. Returns true when what is left is long enough to be offered for framing at once.
bool ResponseFraming::extractServiceNotices() {
  m_serviceScan.update(m_strResAtBuffer);
  const auto first = m_serviceScan.earliest();
  if (!first) {
    return false;
  }
  const std::string_view text(m_strResAtBuffer);
  const std::size_t f = *first;
  // The CRLF in front of the first notice is consumed with it, when there is room for one.
  std::size_t consumed = f < 2 ? f : 0;
  std::optional<std::size_t> lineStart = f;
  bool counted = false;
  while (lineStart) {
    auto crlf = plainFind(text, kCrLf, *lineStart);
    if (!crlf) {
      break;
    }
    const std::size_t length = *crlf + 2 - *lineStart;
    const std::string_view line = text.substr(*lineStart, std::min(length, kMaxNoticeLine));
    traceText("[sendResponseToBack]:", line);
    m_sink(line);
    consumed += length + (counted || f >= 2 ? 2 : 0);
    counted = true;
    lineStart = plainFind(text, "+", *crlf + 2);
  }
  if (consumed == text.size()) {
    replaceBuffer(std::string(kMastResponse));
  } else if (consumed < text.size()) {
    const std::size_t cut = f < 2 ? 0 : f - 2;
    std::string rest(text.substr(0, cut));
    if (cut + consumed < text.size()) {
      rest.append(text.substr(cut + consumed));
    }
    replaceBuffer(std::move(rest));
  }
  return m_strResAtBuffer.size() > kMaxNoticeLine;
}

void ResponseFraming::queueCompleteResponses() {
  if (m_trace) {
    const std::string_view all(m_strResAtBuffer);
    const std::string tail(all.substr(all.size() > kTraceTail ? all.size() - kTraceTail : 0));
    trace("[before Put__Res_Q]:%s<<<>>>Sizeof(%zu)\n", tail.c_str(), all.size());
  }
  const std::string_view text(m_strResAtBuffer);
  std::size_t current = 0;
  std::optional<std::size_t> end = endOfFirstResponse();
  while (end && *end > 0) {
    const std::string_view response = text.substr(current, *end);
    traceText("[Put_Res_Q]:", response);
    m_sink(response);
    current += *end;
    end = Find_At_Res_End_Flg(text.substr(current));
  }
  replaceBuffer(m_strResAtBuffer.substr(current));
}
